// Clearing and resetting the screen, and the hardware cursor.
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tests/support/session.h"
#include "tests/tools/screen_snapshot.h"
#include "tools/tools.h"

namespace {

// Checks the two ways of blanking the screen, cls and setdefaultmode, and the cursor calls gotorc
// and get_cur_pos. SetUp fills the screen with a character and colour that neither reset leaves,
// so a missed cell shows. The tests first disturb the window, colours or cursor, then make the
// call and read screen memory to see what was reset and what was kept.
class ScreenResetTest : public ::testing::Test {
protected:
    void SetUp() override { test::fill_screen('#', 0xCE); }
    static void expect_blank_default_screen() {
        for (int r = 0; r < pc::kRows; ++r)
            for (int c = 0; c < pc::kCols; ++c) {
                // ASSERT leaves this helper at the first wrong cell, so a failed reset doesn't
                // report thousands of them.
                ASSERT_EQ(test::Session::ch(r, c), ' ') << r << "," << c;
                ASSERT_EQ(test::Session::attr(r, c), 0x07) << r << "," << c;
            }
    }
    test::Session session;
};

TEST_F(ScreenResetTest, ClsBlanksEveryCellInAttribute7AndLeavesCursorAndWindow) {
    pc::window(10, 5, 40, 12);
    pc::gotoxy(3, 4);  // row 7, column 11
    pc::_setcursortype(0);
    cls();
    expect_blank_default_screen();
    EXPECT_EQ(session.cursor().row, 7);
    EXPECT_EQ(session.cursor().col, 11);
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Hidden);
    EXPECT_EQ(pc::screen().window.left, 10);
    EXPECT_EQ(pc::screen().window.top, 5);
    EXPECT_EQ(pc::screen().window.right, 40);
    EXPECT_EQ(pc::screen().window.bottom, 12);
}

TEST_F(ScreenResetTest, ClsIgnoresTheConsoleTextColour) {
    // Had cls used these colours, the cells would hold 4*16+14 = 0x4E instead of 0x07.
    pc::textbackground(4);
    pc::textcolor(14);
    cls();
    expect_blank_default_screen();
}

TEST_F(ScreenResetTest, SetdefaultmodeGivesAFullWindowBlankScreenHomeCursorNormalShape) {
    pc::window(10, 5, 40, 12);
    pc::textbackground(1);  // clrscr blanks in this colour; the reset then sets 7
    pc::gotoxy(5, 5);
    pc::_setcursortype(0);
    setdefaultmode();
    expect_blank_default_screen();
    EXPECT_EQ(session.cursor().row, 0);
    EXPECT_EQ(session.cursor().col, 0);
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Normal);
    // The whole screen is the window again: the last cell can be reached.
    pc::gotoxy(80, 25);
    // gotoxy counts from 1 within the window, so (80, 25) is row 24, column 79 only if the window
    // covers the whole screen.
    EXPECT_EQ(session.cursor().row, 24);
    EXPECT_EQ(session.cursor().col, 79);
}

TEST_F(ScreenResetTest, SetdefaultmodeDoesNotPresentAFrame) {
    // The reset lands in screen memory; it is shown at the next wait.
    const auto frames = session.backend().frames().size();
    setdefaultmode();
    EXPECT_EQ(session.backend().frames().size(), frames);
}

struct CursorCase {
    int row, col;
};

// Takes the cell from the parameter and the patterned screen from the base fixture; the cases are
// the four corners and a cell in the middle.
class CursorPosition : public ScreenResetTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorPosition, GotorcSetsWhatGetCurPosReads) {
    const CursorCase& c = GetParam();
    const pc::ScreenCells before = pc::screen().cells;
    EXPECT_EQ(gotorc(c.row, c.col), 0);
    EXPECT_EQ(session.cursor().row, c.row);
    EXPECT_EQ(session.cursor().col, c.col);
    int row = -1, col = -1;
    EXPECT_EQ(get_cur_pos(&row, &col), 0);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
    // Moving the cursor must not write to any cell.
    EXPECT_TRUE(test::changed_cells(before, pc::screen().cells).empty());
}

INSTANTIATE_TEST_SUITE_P(Cells, CursorPosition,
                         ::testing::Values(CursorCase{0, 0}, CursorCase{24, 79}, CursorCase{12, 40},
                                           CursorCase{0, 79}, CursorCase{24, 0}));

TEST_F(ScreenResetTest, GotorcOffTheScreenLeavesTheCursorWhereItWas) {
    // A valid position first, then one row too far, one column too far and a negative row; each
    // must be ignored whole, without the valid half being applied.
    gotorc(3, 4);
    gotorc(25, 10);
    gotorc(10, 80);
    gotorc(-1, 5);
    int row = -1, col = -1;
    get_cur_pos(&row, &col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 4);
}

TEST_F(ScreenResetTest, ConsoleTextGoesWhereGotorcPutTheCursor) {
    gotorc(6, 20);
    pc::printf("hi");
    EXPECT_EQ(session.text(6, 20, 2), "hi");
    int row = -1, col = -1;
    get_cur_pos(&row, &col);
    EXPECT_EQ(row, 6);
    // Two characters printed from column 20 leave the cursor at column 22, so the console and
    // get_cur_pos work on the same cursor.
    EXPECT_EQ(col, 22);
}

}  // namespace
