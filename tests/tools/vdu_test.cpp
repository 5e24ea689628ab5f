// Direct cell writes: the attribute byte, the offset rule, strings, runs,
// fills and outlines.
#include <gtest/gtest.h>

#include <string>

#include "platform/video/screen_memory.h"
#include "tests/support/session.h"
#include "tests/tools/screen_snapshot.h"
#include "tools/tools.h"

namespace {

using test::CellSet;
using test::changed_cells;
using test::rectangle;

// Gives each test a session and a screen of '.' in attribute 0x71. The session member is
// constructed before SetUp runs, so the fill is what the test starts from. A test that wrote '.'
// in 0x71 itself would not show up in changed_cells.
class VduTest : public ::testing::Test {
protected:
    void SetUp() override { test::fill_screen(); }
    test::Session session;
    // A reference to the live screen, not a snapshot. Tests that compare copy it into a
    // ScreenCells value before they draw; binding that to a reference would compare the screen
    // with itself.
    const pc::ScreenCells& cells() { return pc::screen().cells; }
};

// ---- the attribute byte -------------------------------------------------

struct AttrCase {
    // The inputs are plain ints and may exceed four bits; attr is the single byte expected after
    // the sum is cut to eight bits.
    int bg, fg, blink;
    std::uint8_t attr;
};

class AttributeByte : public VduTest, public ::testing::WithParamInterface<AttrCase> {};

// Checks the byte twice, as make_attr returns it and as write2vdu stores it, so the two cannot
// drift apart unnoticed.
TEST_P(AttributeByte, IsBackgroundTimesSixteenPlusForegroundWithBlinkInBitSeven) {
    const AttrCase& c = GetParam();
    EXPECT_EQ(make_attr(c.bg, c.fg, c.blink), c.attr);
    write2vdu(3, 7, 'Z', c.bg, c.fg, c.blink);
    EXPECT_EQ(pc::attr_at(cells(), 3, 7), c.attr);
    EXPECT_EQ(pc::char_at(cells(), 3, 7), 'Z');
}

// For example, 2 * 16 + 14 = 46 = 0x2E, and 2 * 16 + 20 = 52 = 0x34, where the foreground has
// spilled into the background bits. 16 * 16 + 5 = 261 leaves 5 in a byte. Blink is not added as a
// number: 5 sets bit 7 just as 1 does, turning 0x77 into 0xF7.
INSTANTIATE_TEST_SUITE_P(
    Examples, AttributeByte,
    ::testing::Values(AttrCase{2, 14, 0, 0x2E},   // yellow on green
                      AttrCase{1, 15, 1, 0x9F},   // white on blue, blinking
                      AttrCase{9, 0, 0, 0x90},    // a background of 8..15 sets bit 7 itself
                      AttrCase{1, 0, 1, 0x90},    // ... the same byte as blue with blink
                      AttrCase{0, 7, 0, 0x07},
                      AttrCase{0, 16, 0, 0x10},   // a foreground above 15 carries into the background
                      AttrCase{2, 20, 0, 0x34},
                      AttrCase{16, 5, 0, 0x05},   // taken modulo 256
                      AttrCase{15, 15, 0, 0xFF},
                      AttrCase{7, 7, 5, 0xF7}));  // any nonzero blink sets bit 7

// ---- write2vdu and the offset rule --------------------------------------

TEST_F(VduTest, Write2vduStoresCharacterThenAttributeAtTheCellOffset) {
    EXPECT_EQ(write2vdu(0, 0, 'A', 2, 14, 0), 0);
    EXPECT_EQ(pc::peek_video(0), 0x41);
    EXPECT_EQ(pc::peek_video(1), 0x2E);

    // Each cell takes two bytes, so (10, 40) starts at (10 * 80 + 40) * 2 = 1680, with its
    // attribute in the odd byte after it.
    write2vdu(10, 40, ' ', 2, 14, 0);
    EXPECT_EQ(pc::peek_video(1680), 0x20);
    EXPECT_EQ(pc::peek_video(1681), 0x2E);
}

TEST_F(VduTest, Write2vduDoesNotMoveTheHardwareCursor) {
    // The cursor is parked away from the written cell, so that a write which moved it would be
    // noticed.
    pc::screen().cursor.row = 4;
    pc::screen().cursor.col = 9;
    write2vdu(12, 30, 'x', 1, 2, 0);
    EXPECT_EQ(session.cursor().row, 4);
    EXPECT_EQ(session.cursor().col, 9);
}

// Row and column are reduced to one cell number, row * 80 + col, and are not checked separately.
// The last two fields are that number split back into a cell on the screen.
struct OffsetCase {
    int row, col;
    int lands_row, lands_col;  // the cell the offset rule reaches
};

class OffsetRule : public VduTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetRule, AColumnPastTheEdgeReachesAFollowingRow) {
    const OffsetCase& c = GetParam();
    const pc::ScreenCells before = cells();
    write2vdu(c.row, c.col, '#', 4, 15, 0);
    // Comparing the whole set shows both that the expected cell was hit and that no other one
    // changed.
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{c.lands_row, c.lands_col}}));
    EXPECT_EQ(pc::char_at(cells(), c.lands_row, c.lands_col), '#');
    EXPECT_EQ(pc::attr_at(cells(), c.lands_row, c.lands_col), 0x4F);
}

// (3, -1) is cell 3 * 80 - 1 = 239, the last one of row 2, and (23, 80) is cell 1920, the first of
// row 24. Neither is an error, since the resulting number is within the screen.
INSTANTIATE_TEST_SUITE_P(Cells, OffsetRule,
                         ::testing::Values(OffsetCase{0, 79, 0, 79}, OffsetCase{5, 80, 6, 0},
                                           OffsetCase{5, 85, 6, 5}, OffsetCase{0, 160, 2, 0},
                                           OffsetCase{3, -1, 2, 79}, OffsetCase{24, 79, 24, 79},
                                           OffsetCase{23, 80, 24, 0}));

struct OutsideCase {
    const char* what;
    int row, col;
};

class WriteOutsideScreen : public VduTest, public ::testing::WithParamInterface<OutsideCase> {};

// The return value is 0 for a dropped write as well, so a caller cannot learn from it whether the
// cell was on the screen.
TEST_P(WriteOutsideScreen, IsDroppedWithoutTouchingAnyCell) {
    const OutsideCase& c = GetParam();
    const pc::ScreenCells before = cells();
    EXPECT_EQ(write2vdu(c.row, c.col, '#', 4, 15, 1), 0);
    EXPECT_TRUE(changed_cells(before, cells()).empty()) << c.what;
}

// The valid cell numbers are 0 to 1999. Rows 25 and (24, 80) both give 2000, the first one past
// the end; (-1, 79) and (0, -1) both give -1, the last one before the start. The cases are named
// by index because their descriptions contain spaces and commas, which GoogleTest does not accept
// in test names.
INSTANTIATE_TEST_SUITE_P(
    Positions, WriteOutsideScreen,
    ::testing::Values(OutsideCase{"row 25", 25, 0}, OutsideCase{"row 24, column 80", 24, 80},
                      OutsideCase{"far below", 1000, 3}, OutsideCase{"row -1", -1, 0},
                      OutsideCase{"row -1, column 79", -1, 79}, OutsideCase{"row 0, column -1", 0, -1},
                      OutsideCase{"row -30000", -30000, 10}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- print2vdu ----------------------------------------------------------

TEST_F(VduTest, Print2vduStartsOneColumnRightOfItsArgument) {
    const pc::ScreenCells before = cells();
    // The column is advanced before each character is stored, so 10 puts 'A' in column 11 and
    // leaves column 10 as it was.
    print2vdu(5, 10, "AB", 0, 14, 0);
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{5, 11}, {5, 12}}));
    EXPECT_EQ(session.text(5, 11, 2), "AB");
    EXPECT_EQ(pc::attr_at(cells(), 5, 11), 0x0E);
    EXPECT_EQ(pc::attr_at(cells(), 5, 12), 0x0E);
    EXPECT_EQ(pc::char_at(cells(), 5, 10), '.');
}

TEST_F(VduTest, Print2vduWrapsAfterColumn78AndNeverWritesColumn79) {
    const pc::ScreenCells before = cells();
    // The column goes from 77 to 78 for 'x'. The next step reaches 79, which is replaced by column
    // 0 of the following row before 'y' is stored.
    print2vdu(5, 77, "xyz", 1, 7, 0);
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{5, 78}, {6, 0}, {6, 1}}));
    EXPECT_EQ(pc::char_at(cells(), 5, 78), 'x');
    EXPECT_EQ(pc::char_at(cells(), 6, 0), 'y');
    EXPECT_EQ(pc::char_at(cells(), 6, 1), 'z');
    EXPECT_EQ(pc::char_at(cells(), 5, 79), '.');
}

TEST_F(VduTest, Print2vduFromColumn78StartsInColumn0OfTheNextRow) {
    const pc::ScreenCells before = cells();
    // The first advance already gives 79, so the wrap comes before anything is written and row 5
    // stays untouched.
    print2vdu(5, 78, "pq", 1, 7, 0);
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{6, 0}, {6, 1}}));
    EXPECT_EQ(session.text(6, 0, 2), "pq");
}

TEST_F(VduTest, Print2vduFromColumn79WritesOneCharacterThroughTheOffsetRule) {
    // c becomes 80 (not 79, so no wrap): the cell (5, 80) is (6, 0); then c
    // is no longer below 80 and the string stops.
    const pc::ScreenCells before = cells();
    print2vdu(5, 79, "pqr", 1, 7, 0);
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{6, 0}}));
    EXPECT_EQ(pc::char_at(cells(), 6, 0), 'p');
}

class Print2vduFarRight : public VduTest, public ::testing::WithParamInterface<int> {};

// From column 80 on, the loop's test that the column is below 80 fails before the first character,
// so the offset rule gets no chance to carry the text to a later row.
TEST_P(Print2vduFarRight, WritesNothing) {
    const pc::ScreenCells before = cells();
    print2vdu(5, GetParam(), "text", 1, 7, 0);
    EXPECT_TRUE(changed_cells(before, cells()).empty());
}

INSTANTIATE_TEST_SUITE_P(StartColumns, Print2vduFarRight, ::testing::Values(80, 81, 100, 1000));

TEST_F(VduTest, Print2vduOfAnEmptyStringWritesNothing) {
    const pc::ScreenCells before = cells();
    print2vdu(5, 10, "", 1, 7, 0);
    EXPECT_TRUE(changed_cells(before, cells()).empty());
}

TEST_F(VduTest, Print2vduLongTextRunsOverSeveralRowsSkippingColumn79) {
    std::string text(200, 'k');
    const pc::ScreenCells before = cells();
    print2vdu(2, 0, text.c_str(), 0, 7, 0);
    // 78 cells in row 2 (columns 1..78), then 79 a row (columns 0..78).
    CellSet expected = rectangle(2, 1, 2, 78);
    for (const auto& cell : rectangle(3, 0, 3, 78)) expected.insert(cell);
    // After 78 and 79 characters, 200 - 78 - 79 = 43 are left, which fill columns 0 to 42.
    for (const auto& cell : rectangle(4, 0, 4, 42)) expected.insert(cell);
    EXPECT_EQ(expected.size(), 200u);
    EXPECT_EQ(changed_cells(before, cells()), expected);
}

TEST_F(VduTest, Print2vduPastTheLastRowIsDroppedAndLeavesTheCursor) {
    // A position that is neither the origin nor near the text, so that a cursor moved by the
    // printing would show.
    pc::screen().cursor.row = 1;
    pc::screen().cursor.col = 2;
    const pc::ScreenCells before = cells();
    print2vdu(24, 76, "abcdef", 3, 0, 0);
    // (24, 77), (24, 78) are on screen; the rest falls on row 25 and is dropped.
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{24, 77}, {24, 78}}));
    EXPECT_EQ(session.cursor().row, 1);
    EXPECT_EQ(session.cursor().col, 2);
}

TEST_F(VduTest, Print2vduOnANegativeRowIsDropped) {
    const pc::ScreenCells before = cells();
    // The first eight letters, a to h, have negative cell numbers (-80 + 71 = -9 up to -2).
    // Dropping them does not stop the string: the column still advances, wraps and brings 'i' to
    // (0, 0).
    print2vdu(-1, 70, "abcdefghijkl", 3, 0, 0);
    // Row -1 columns 71..78 are dropped; the wrap lands on row 0, columns 0..3.
    EXPECT_EQ(changed_cells(before, cells()), rectangle(0, 0, 0, 3));
    EXPECT_EQ(session.text(0, 0, 4), "ijkl");
}

// ---- runs -----------------------------------------------------------------

class EmptyRun : public VduTest, public ::testing::WithParamInterface<int> {};

// A negative count has to behave like zero; it must not run backwards or be taken as a huge
// unsigned number.
TEST_P(EmptyRun, HskinAndVskinWithCountAtMostZeroWriteNothing) {
    const pc::ScreenCells before = cells();
    hskin(4, 4, '=', GetParam(), 1, 14, 0);
    vskin(4, 4, '|', GetParam(), 1, 14, 0);
    EXPECT_TRUE(changed_cells(before, cells()).empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, EmptyRun, ::testing::Values(0, -1, -80));

TEST_F(VduTest, HskinWritesCopiesRightwardsFromItsCell) {
    const pc::ScreenCells before = cells();
    // Unlike print2vdu, a run starts in the very column it is given: five copies from column 10
    // end in column 14. With blink the attribute is 0x1E plus bit 7, 0x9E.
    hskin(4, 10, '=', 5, 1, 14, 1);
    EXPECT_EQ(changed_cells(before, cells()), rectangle(4, 10, 4, 14));
    EXPECT_EQ(session.text(4, 10, 5), "=====");
    EXPECT_EQ(pc::attr_at(cells(), 4, 14), 0x9E);
}

TEST_F(VduTest, VskinWritesCopiesDownwardsFromItsCell) {
    const pc::ScreenCells before = cells();
    vskin(4, 10, '|', 3, 1, 14, 0);
    EXPECT_EQ(changed_cells(before, cells()), rectangle(4, 10, 6, 10));
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(pc::char_at(cells(), r, 10), '|');
        EXPECT_EQ(pc::attr_at(cells(), r, 10), 0x1E);
    }
}

TEST_F(VduTest, RunsPastTheScreenEndAreDropped) {
    const pc::ScreenCells before = cells();
    // Of rows 22 to 31 only 22 to 24 exist. The horizontal run has two cells left, in columns 78
    // and 79, before its cell numbers pass 1999.
    vskin(22, 5, '|', 10, 1, 14, 0);
    hskin(24, 78, '=', 10, 1, 14, 0);
    CellSet expected{{22, 5}, {23, 5}, {24, 5}, {24, 78}, {24, 79}};
    EXPECT_EQ(changed_cells(before, cells()), expected);
}

TEST_F(VduTest, RunsStartingBeforeTheScreenKeepOnlyTheirCellsOnIt) {
    const pc::ScreenCells before = cells();
    hskin(-1, 77, '=', 6, 1, 14, 0);  // two cells before the screen's first, then row 0
    vskin(-3, 6, '|', 5, 1, 14, 0);   // rows -3..1 of column 6
    hskin(0, -200, '-', 10, 1, 14, 0);  // wholly before the screen
    // The first run covers cells -80 + 77 = -3 up to 2, so three of its six copies land in columns
    // 0 to 2 of row 0. The second keeps rows 0 and 1 of its five. The third covers cells -200 to
    // -191 and leaves nothing. Each copy is thus dropped by itself, without ending the run.
    const CellSet expected{{0, 0}, {0, 1}, {0, 2}, {0, 6}, {1, 6}};
    EXPECT_EQ(changed_cells(before, cells()), expected);
    EXPECT_EQ(session.text(0, 0, 3), "===");
    EXPECT_EQ(pc::char_at(cells(), 1, 6), '|');
}

// ---- fillcolor ------------------------------------------------------------

TEST_F(VduTest, FillcolorRightBoundIsExclusiveBottomBoundInclusive) {
    const pc::ScreenCells before = cells();
    // Rows 11 and 12 with columns 41 to 64 make 2 * 24 = 48 cells. Column 65 is left out, which
    // lets a caller pass a box's right border column unchanged.
    fillcolor(11, 41, 12, 65, ' ', 0, 0, 0);
    const CellSet changed = changed_cells(before, cells());
    EXPECT_EQ(changed.size(), 48u);
    EXPECT_EQ(changed, rectangle(11, 41, 12, 64));
    for (const auto& [r, c] : changed) {
        EXPECT_EQ(pc::char_at(cells(), r, c), ' ');
        EXPECT_EQ(pc::attr_at(cells(), r, c), 0x00);
    }
}

struct EmptyFill {
    int top, left, bottom, right;
};

class FillcolorEmpty : public VduTest, public ::testing::WithParamInterface<EmptyFill> {};

TEST_P(FillcolorEmpty, WritesNothing) {
    const EmptyFill& f = GetParam();
    const pc::ScreenCells before = cells();
    fillcolor(f.top, f.left, f.bottom, f.right, '#', 4, 14, 0);
    EXPECT_TRUE(changed_cells(before, cells()).empty());
}

// The bounds are not swapped when they are reversed. Equal columns are empty because the right one
// is exclusive, whereas equal rows still mean one row.
INSTANTIATE_TEST_SUITE_P(Bounds, FillcolorEmpty,
                         ::testing::Values(EmptyFill{5, 10, 5, 10},    // right == left
                                           EmptyFill{5, 10, 8, 9},     // right < left
                                           EmptyFill{6, 10, 5, 20},    // bottom < top
                                           EmptyFill{9, 30, 2, 10}));  // both

TEST_F(VduTest, FillcolorOfOneRowOneColumn) {
    const pc::ScreenCells before = cells();
    // The smallest fill that writes something: the same row twice, and a right bound one past the
    // left.
    fillcolor(7, 7, 7, 8, '#', 4, 14, 0);
    EXPECT_EQ(changed_cells(before, cells()), (CellSet{{7, 7}}));
}

// ---- draw_box ---------------------------------------------------------------

TEST_F(VduTest, DrawBoxPaintsThe56BorderCellsAndLeavesTheInterior) {
    const pc::ScreenCells before = cells();
    // Here all four bounds are inclusive, unlike fillcolor's right one. The two horizontal sides
    // have 26 cells each, and rows 11 and 12 add two each: 52 + 4 = 56.
    draw_box(10, 40, 13, 65, ' ', 2, 14, 0);
    const CellSet changed = changed_cells(before, cells());

    CellSet border;
    for (int c = 40; c <= 65; ++c) border.insert({10, c}), border.insert({13, c});
    for (int r = 11; r <= 12; ++r) border.insert({r, 40}), border.insert({r, 65});
    EXPECT_EQ(border.size(), 56u);
    EXPECT_EQ(changed, border);
    EXPECT_TRUE(changed.count({10, 65}));
    EXPECT_TRUE(changed.count({13, 65}));
    for (const auto& [r, c] : border) {
        EXPECT_EQ(pc::char_at(cells(), r, c), ' ');
        EXPECT_EQ(pc::attr_at(cells(), r, c), 0x2E) << r << "," << c;
    }
    // The interior must keep the background's character and attribute, since draw_box only
    // outlines.
    for (const auto& [r, c] : rectangle(11, 41, 12, 64)) {
        EXPECT_EQ(pc::char_at(cells(), r, c), '.');
        EXPECT_EQ(pc::attr_at(cells(), r, c), 0x71);
    }
}

TEST_F(VduTest, DrawBoxWithThenFillcolorToTheSameRightColumnCoversTheBoxExactly) {
    const pc::ScreenCells before = cells();
    draw_box(2, 3, 6, 9, '*', 2, 14, 0);
    // Passing the border's own column 9 fills columns 4 to 8 only, so the right side survives. The
    // bottom bound is inclusive and therefore has to be 5, one above the border row 6.
    fillcolor(3, 4, 5, 9, ' ', 0, 0, 0);
    EXPECT_EQ(changed_cells(before, cells()), rectangle(2, 3, 6, 9));
    EXPECT_EQ(pc::char_at(cells(), 3, 9), '*');
    EXPECT_EQ(pc::char_at(cells(), 3, 8), ' ');
}

// ---- group_box ----------------------------------------------------------------

TEST_F(VduTest, GroupBoxPrintsItsGeometryAtTheCursorThenOutlinesTheRectangle) {
    // group_box prints from wherever the cursor stands, so the row and column of its text are only
    // known once the cursor is set.
    pc::screen().cursor.row = 0;
    pc::screen().cursor.col = 0;
    const pc::ScreenCells before = cells();
    EXPECT_EQ(group_box(5, 10, 9, 30, '-', '|', 1, 15, 0), 0);

    // "\n\n" moves the cursor two rows down, then the line is console text:
    // it keeps the cells' colours.
    const std::string line = "R:5,C:10,ER: 9,EC:30,hlen:20,vlen:4";
    EXPECT_EQ(session.text(2, 0, static_cast<int>(line.size())), line);
    EXPECT_EQ(pc::attr_at(cells(), 2, 0), 0x71);
    EXPECT_EQ(session.cursor().row, 2);
    EXPECT_EQ(session.cursor().col, static_cast<int>(line.size()));

    CellSet outline;
    for (int c = 10; c <= 30; ++c) outline.insert({5, c}), outline.insert({9, c});
    for (int r = 6; r <= 8; ++r) outline.insert({r, 10}), outline.insert({r, 30});
    CellSet changed = changed_cells(before, cells());
    // The printed line is taken out before the comparison. It stands in row 2 and the outline
    // starts at row 5, so no outline cell is lost with it.
    for (int c = 0; c < static_cast<int>(line.size()); ++c) changed.erase({2, c});
    EXPECT_EQ(changed, outline);
    EXPECT_EQ(pc::char_at(cells(), 5, 20), '-');
    // The corners belong to the horizontal sides: (9, 30) shows '-', and '|' appears only in the
    // rows between.
    EXPECT_EQ(pc::char_at(cells(), 9, 30), '-');
    EXPECT_EQ(pc::char_at(cells(), 7, 10), '|');
    EXPECT_EQ(pc::char_at(cells(), 7, 30), '|');
    EXPECT_EQ(pc::attr_at(cells(), 7, 30), 0x1F);
}

}  // namespace
