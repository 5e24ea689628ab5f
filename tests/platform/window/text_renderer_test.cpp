// Cells into pixels: glyph ink and paper in the cell's colours, blinking
// text, the cursor's shapes, the text pointer; and the blink clock.
#include "platform/window/text_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/window/blink.h"

namespace {

using pc::win::BlinkPhase;
using pc::win::kTextHeight;
using pc::win::kTextWidth;
using pc::win::PcFont;

constexpr BlinkPhase kAllOn{true, true};
constexpr BlinkPhase kAllOff{false, false};

// A font whose glyph 'X' has its left half inked on every line, and whose
// glyph 'd' is a single dot at the top-left.
PcFont test_font() {
    PcFont font;
    font.glyphs['X'].fill(0xF0);
    font.glyphs['d'][0] = 0x80;
    return font;
}

class Render : public ::testing::Test {
protected:
    Render() : font_(test_font()), pixels_(static_cast<std::size_t>(kTextWidth) * kTextHeight, 0xEE) {}

    void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
        cells_[pc::cell_offset(row, col)] = ch;
        cells_[pc::cell_offset(row, col) + 1] = attr;
    }
    void draw(BlinkPhase phase, int pointer_row = -1, int pointer_col = -1) {
        pc::win::draw_text_screen(font_, cells_, cursor_, phase, pixels_, pointer_row, pointer_col);
    }
    std::uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kTextWidth + x]; }
    // The colours of the 8 pixels of one line of the cell at (row, col).
    std::vector<int> line(int row, int col, int y) const {
        std::vector<int> out;
        for (int x = 0; x < 8; ++x) out.push_back(at(col * 8 + x, row * 16 + y));
        return out;
    }

    PcFont font_;
    pc::ScreenCells cells_ = pc::blank_cells();
    pc::Cursor cursor_{0, 0, pc::CursorShape::Hidden};
    std::vector<std::uint8_t> pixels_;
};

const std::vector<int> kInkLeft(std::uint8_t ink, std::uint8_t paper) {
    return {ink, ink, ink, ink, paper, paper, paper, paper};
}

TEST_F(Render, InkTakesTheForegroundAndPaperTheBackgroundOfTheAttribute) {
    struct Case {
        std::uint8_t attr, ink, paper;
    };
    const Case cases[] = {
        {0x1E, 14, 1},  // yellow on blue
        {0x4F, 15, 4},  // white on red
        {0x70, 0, 7},   // black on light grey
        {0x0A, 10, 0},  // light green on black
        {0xF4, 4, 7},   // blink bit set: the background keeps only bits 4-6
    };
    for (const Case& c : cases) {
        put(3, 10, 'X', c.attr);
        draw(kAllOn);
        for (int y = 0; y < 16; ++y) EXPECT_EQ(line(3, 10, y), kInkLeft(c.ink, c.paper)) << std::hex << int(c.attr);
    }
    // Neighbours are untouched by the cell: the blank default around it.
    EXPECT_EQ(line(3, 9, 0), std::vector<int>(8, 0));
    EXPECT_EQ(line(3, 11, 15), std::vector<int>(8, 0));
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(kTextWidth - 1, kTextHeight - 1), 0);
}

TEST_F(Render, BlinkingTextShowsOnlyItsPaperInTheOffPhase) {
    put(0, 0, 'X', 0x9E);  // blinking yellow on blue
    put(0, 1, 'X', 0x1E);  // the same, not blinking
    draw({true, false});
    EXPECT_EQ(line(0, 0, 5), std::vector<int>(8, 1));
    EXPECT_EQ(line(0, 1, 5), kInkLeft(14, 1));
    draw({true, true});
    EXPECT_EQ(line(0, 0, 5), kInkLeft(14, 1));
}

TEST_F(Render, CursorShapesCoverTheirLinesInTheCellsInk) {
    struct Case {
        pc::CursorShape shape;
        BlinkPhase phase;
        int first, last;  // lines in ink; first > last: none
    };
    const Case cases[] = {
        {pc::CursorShape::Normal, kAllOn, 13, 14},
        {pc::CursorShape::Solid, kAllOn, 0, 15},
        {pc::CursorShape::Hidden, kAllOn, 1, 0},
        {pc::CursorShape::Normal, {false, true}, 1, 0},
        {pc::CursorShape::Solid, {false, true}, 1, 0},
    };
    for (const Case& c : cases) {
        put(24, 79, ' ', 0x2C);  // light red on green
        cursor_ = {24, 79, c.shape};
        draw(c.phase);
        for (int y = 0; y < 16; ++y) {
            const bool inked = y >= c.first && y <= c.last;
            EXPECT_EQ(line(24, 79, y), std::vector<int>(8, inked ? 12 : 2))
                << static_cast<int>(c.shape) << " line " << y;
        }
    }
}

TEST_F(Render, TextPointerInvertsTheColoursOfItsCell) {
    put(5, 5, 'd', 0x1F);  // white on blue
    draw(kAllOn, 5, 5);
    // 1Fh ^ 77h = 68h: dark grey on brown.
    EXPECT_EQ(at(40, 80), 8);
    EXPECT_EQ(at(41, 80), 6);
    draw(kAllOn);
    EXPECT_EQ(at(40, 80), 15);
    EXPECT_EQ(at(41, 80), 1);
}

TEST_F(Render, ScreenBlinksOnlyWithAShownCursorOrVisibleBlinkingInk) {
    EXPECT_FALSE(pc::win::screen_blinks(font_, cells_, cursor_));
    EXPECT_TRUE(pc::win::screen_blinks(font_, cells_, {3, 3, pc::CursorShape::Normal}));
    EXPECT_TRUE(pc::win::screen_blinks(font_, cells_, {3, 3, pc::CursorShape::Solid}));
    put(1, 1, ' ', 0x9E);  // blinking space: nothing to see change
    EXPECT_FALSE(pc::win::screen_blinks(font_, cells_, cursor_));
    put(1, 1, 'X', 0x91);  // blinking ink in its paper's colour
    EXPECT_FALSE(pc::win::screen_blinks(font_, cells_, cursor_));
    put(1, 1, 'X', 0x9E);
    EXPECT_TRUE(pc::win::screen_blinks(font_, cells_, cursor_));
}

TEST(Blink, CursorTurnsEvery8AdapterFramesAndTextEvery16) {
    // One adapter frame is 1/70.086 s, 14.268 ms.
    struct Case {
        std::int64_t us;
        BlinkPhase phase;
    };
    const Case cases[] = {
        {0, {true, true}},           {114'000, {true, true}},      {114'200, {false, true}},
        {228'000, {false, true}},    {228'400, {true, false}},     {342'500, {false, false}},
        {456'600, {true, true}},     {1'000'000, {true, true}},       {1'100'000, {false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::win::blink_phase(c.us), c.phase) << c.us;
}

TEST(Blink, NextChangeIsTheFirstInstantThePhaseDiffers) {
    for (std::int64_t t : {0LL, 1LL, 114'000LL, 114'144LL, 500'000LL, 3'600'000'000LL, 4'000'000'000'000'000LL}) {
        const std::int64_t next = pc::win::next_blink_change_us(t);
        ASSERT_GT(next, t);
        EXPECT_NE(pc::win::blink_phase(next).cursor_on, pc::win::blink_phase(next - 1).cursor_on) << t;
        EXPECT_EQ(pc::win::blink_phase(next - 1), pc::win::blink_phase(t)) << t;
        EXPECT_LE(next - t, 114'200) << t;  // never more than half the cursor's period away
    }
}

}  // namespace
