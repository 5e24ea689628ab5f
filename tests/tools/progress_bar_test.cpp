// The start-up splash bar, frame by frame on the emulated clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/console/console.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

using test::Session;

constexpr std::uint8_t kEmpty = 0xF1, kFilled = 0x1F;

// Every cell a dot on grey, so that a space in attribute 7 shows as a change.
void fill_screen() {
    for (int i = 0; i < pc::kScreenBytes; i += 2) {
        pc::screen().cells[i] = '.';
        pc::screen().cells[i + 1] = 0x71;
    }
}

// Offsets of the bytes that differ.
std::vector<int> changed_bytes(const pc::ScreenCells& before, const pc::ScreenCells& after) {
    std::vector<int> out;
    for (int i = 0; i < pc::kScreenBytes; ++i)
        if (before[i] != after[i]) out.push_back(i);
    return out;
}

// The last frame presented at or before t.
const pc::RecordedFrame& frame_at(const pc::ScriptedBackend& b, std::int64_t t_us) {
    const pc::RecordedFrame* found = nullptr;
    for (const auto& f : b.frames())
        if (f.time_us <= t_us) found = &f;
    if (!found) throw std::runtime_error("no frame by then");
    return *found;
}

// Cells (12, 33) to (12, 47): the first `filled` of them blue, the rest still empty.
void expect_bar(const pc::ScreenCells& cells, int filled) {
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(pc::char_at(cells, 12, 33 + k), ' ') << k;
        EXPECT_EQ(pc::attr_at(cells, 12, 33 + k), k < filled ? kFilled : kEmpty) << "cell " << k;
    }
}

class ProgressBarTest : public ::testing::Test {
protected:
    Session session;
};

TEST_F(ProgressBarTest, GamesBarFillsOneCellPer100msAndReturnsAfter1500ms) {
    fill_screen();
    const pc::ScreenCells before = Session::cells();
    const pc::Cursor cursor = Session::cursor();
    myprogressbar(12, 33, 15, 15, 1, 0, 100);
    pc::kbhit();  // presents the screen as the call left it

    auto& b = session.backend();
    EXPECT_EQ(b.now_us(), 1'500'000);
    expect_bar(frame_at(b, 0).cells, 1);
    expect_bar(frame_at(b, 99'999).cells, 1);
    expect_bar(frame_at(b, 100'000).cells, 2);
    expect_bar(frame_at(b, 1'400'000).cells, 15);
    expect_bar(frame_at(b, 1'500'000).cells, 15);
    // One pause per cell: fifteen distinct frame times, 100 ms apart.
    for (int k = 0; k < 15; ++k) expect_bar(frame_at(b, k * 100'000 + 50'000).cells, k + 1);

    // Only the bar's 15 cells changed (each space over a dot, and its colour).
    std::vector<int> bar;
    for (int c = 33; c <= 47; ++c) {
        bar.push_back(pc::cell_offset(12, c));
        bar.push_back(pc::cell_offset(12, c) + 1);
    }
    EXPECT_EQ(changed_bytes(before, Session::cells()), bar);
    EXPECT_EQ(Session::cursor().row, cursor.row);
    EXPECT_EQ(Session::cursor().col, cursor.col);
    EXPECT_TRUE(b.tones().empty());
}

TEST_F(ProgressBarTest, ZeroLengthDrawsNothingAndTakesNoTime) {
    fill_screen();
    const pc::ScreenCells before = Session::cells();
    myprogressbar(12, 33, 0, 15, 1, 0, 100);
    EXPECT_EQ(session.backend().now_us(), 0);
    EXPECT_TRUE(changed_bytes(before, Session::cells()).empty());
}

TEST_F(ProgressBarTest, ZeroSpeedFillsWithoutPauses) {
    myprogressbar(3, 10, 15, 4, 14, 0, 0);
    EXPECT_EQ(session.backend().now_us(), 0);
    for (int c = 10; c < 25; ++c) EXPECT_EQ(Session::attr(3, c), 0xE4) << c;
    EXPECT_EQ(Session::attr(3, 25), 0x07);
}

TEST_F(ProgressBarTest, BlinkGoesToEveryCell) {
    myprogressbar(0, 0, 3, 1, 7, 1, 10);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Session::attr(0, c), 0xF1) << c;  // 7*16+1, blinking
    EXPECT_EQ(frame_at(session.backend(), 0).cells[1], 0xF1);
    EXPECT_EQ(frame_at(session.backend(), 0).cells[3], 0x97);  // cell 1 still empty: 1*16+7 | 80h
}

}  // namespace
