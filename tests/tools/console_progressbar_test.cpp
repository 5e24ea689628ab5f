// The console progress bar of the effects.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/console.h"
#include "tests/support/session.h"
#include "tests/tools/screen_snapshot.h"
#include "tools/tools.h"

namespace {

using test::Session;
// The backend's clock and its frame times count in microseconds, so the millisecond figures of
// these tests are multiplied by this before they are compared.
constexpr std::int64_t kMs = 1000;

// Walks the whole list without stopping, so the last recorded frame not later than t wins, also
// among frames of equal time. If none is that early the first frame is returned. The list must not
// be empty, because front() is taken before the loop.
const pc::RecordedFrame& frame_at(const pc::ScriptedBackend& b, std::int64_t t) {
    const pc::RecordedFrame* found = &b.frames().front();
    for (const auto& f : b.frames())
        if (f.time_us <= t) found = &f;
    return *found;
}

// Background colours of the cells of row (0-based) from column col, as hex digits.
std::string backgrounds(const pc::ScreenCells& cells, int row, int col, int n) {
    std::string s;
    // Bits 4 to 6 of an attribute are the background and the mask drops bit 7, so 0x1E gives '1'
    // and 0x7E gives '7'.
    for (int i = 0; i < n; ++i) s += "0123456789ABCDEF"[(pc::attr_at(cells, row, col + i) >> 4) & 7];
    return s;
}

TEST(ConsoleProgressbarTest, DrawsTheEmptyBarThenFillsItCellByCell) {
    Session session;
    pc::textattr(0x0E);  // yellow text: the symbols keep the console's text colour
    // The expected times fit a pause of 1000 / (20 - 10) = 100 ms after each of the 11 cells,
    // hence 1100 ms in all and not 1000.
    progressbar(10, 20, 5, '#', 1, 1000, 1, 7);
    auto& b = session.backend();
    // 11 cells, columns 10..20 of row 5 (counted from 1), 100 ms apart.
    EXPECT_EQ(b.now_us(), 1100 * kMs);
    EXPECT_EQ(frame_at(b, 0).cursor.shape, pc::CursorShape::Hidden);
    for (int k = 0; k <= 11; ++k) {
        // The frame at k * 100 ms must show k cells filled: k = 3 expects three '1' and eight '7'.
        // The twelfth state, with all 11 filled, is read from the live screen once the call has
        // returned.
        const auto& cells = k < 11 ? frame_at(b, k * 100 * kMs).cells : Session::cells();
        EXPECT_EQ(backgrounds(cells, 4, 9, 11), std::string(static_cast<std::size_t>(k), '1') + std::string(static_cast<std::size_t>(11 - k), '7'))
            << "after " << k << " cells";
    }
    EXPECT_EQ(Session::text(4, 8, 13), " ########### ");
    EXPECT_EQ(pc::attr_at(Session::cells(), 4, 9) & 0x0F, 0x0E);
    EXPECT_EQ(Session::cursor().row, 5);
    EXPECT_EQ(Session::cursor().col, 9);
    EXPECT_EQ(Session::cursor().shape, pc::CursorShape::Normal);
    EXPECT_EQ((pc::screen().text_attr >> 4) & 7, 1) << "later console output stays on the fill colour";
}

TEST(ConsoleProgressbarTest, EdgeCases) {
    const struct {
        const char* name;
        int start_x, end_x, style, dlytime;
        int cells;            // drawn
        std::int64_t ms;      // time taken
        const char* fill;     // backgrounds of columns start_x.. as drawn at the end
    } cases[] = {
        {"another style draws only the empty bar", 3, 6, 0, 1000, 4, 0, "7777"},
        {"one cell takes the whole time, no division by zero", 5, 5, 1, 300, 1, 300, "1"},
        {"end before start draws nothing", 9, 4, 1, 500, 0, 0, ""},
        {"a negative time does not wait", 1, 4, 1, -50, 4, 0, "1111"},
        {"the pause per cell drops the fraction", 1, 4, 1, 100, 4, 4 * 33, "1111"},
    };
    for (const auto& c : cases) {
        Session session;
        // With blanks of attribute 0x00 everywhere, a bar cell differs from its old content by its
        // symbol and its background, so the count of changed cells also reveals drawing outside
        // the bar.
        test::fill_screen(' ', 0x00);
        const pc::ScreenCells before = Session::cells();
        progressbar(c.start_x, c.end_x, 2, '=', c.style, c.dlytime, 1, 7);
        EXPECT_EQ(session.backend().now_us(), c.ms * kMs) << c.name;
        EXPECT_EQ(test::changed_cells(before, Session::cells()).size(), static_cast<std::size_t>(c.cells)) << c.name;
        EXPECT_EQ(backgrounds(Session::cells(), 1, c.start_x - 1, c.cells), c.fill) << c.name;
        // The cursor still ends below the start, shown again.
        EXPECT_EQ(Session::cursor().row, 2) << c.name;
        EXPECT_EQ(Session::cursor().col, c.start_x - 1) << c.name;
        EXPECT_EQ(Session::cursor().shape, pc::CursorShape::Normal) << c.name;
        // Holds also for the rows that fill nothing: style 0 and an end before the start still
        // leave background 1 set.
        EXPECT_EQ((pc::screen().text_attr >> 4) & 7, 1) << c.name;
    }
}

}  // namespace
