/*
 * Draws boards with prnbox and reads back the characters, colour attributes and cursor it leaves
 * in screen memory. The board comes from the game's globals (box, row, column, hit, mode), so a
 * test sets those first, then draws, then looks at the screen through Session. Session counts rows
 * and columns from 0, while gotoxy and window count from 1. The first tests check fixed places on
 * the screen; the last one compares a chain of redraws with a plain drawing made from the same
 * starting screen.
 */
#include "game/board_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "game/board.h"
#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tests/support/session.h"

namespace {

using test::Session;

// PC text attributes, with the background in the high digit and the foreground in the low one:
// 0x2E is yellow on green and 0x12 green on blue. 0x11 is blue on blue, so those grid cells look
// solid whatever character they hold.
constexpr std::uint8_t kFrame = 0x2E, kLabel = 0x1E, kCaption = 0x0F, kGridTop = 0x12,
                       kGrid = 0x11, kPlain = 0x07;

class BoardScreenTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets a Session of its own.
    Session session;
};

TEST_F(BoardScreenTest, FrameLabelsCaptionAndGridOfTheStartBoard) {
    prnbox();
    for (int c = 0; c < 80; ++c) {
        EXPECT_EQ(Session::attr(0, c), kFrame) << c;
        EXPECT_EQ(Session::attr(24, c), kFrame) << c;
    }
    // Row 24 is left out because the loop above has checked it across its full width.
    for (int r = 0; r < 24; ++r) {
        EXPECT_EQ(Session::attr(r, 0), kFrame) << r;
        EXPECT_EQ(Session::attr(r, 79), kFrame) << r;
    }
    struct Label {
        int col;
        const char* text;
    };
    // A hex escape takes in every hex digit that follows it. E and C are hex digits, so "EXIT" and
    // "CLEAR" need a string of their own after \x10, while H, S, N and L end the escape by
    // themselves.
    const Label labels[] = {{1, "\x10HELP F1"},      {11, "\x10SAVE GAME F4"}, {27, "\x10NEW GAME F2"},
                            {42, "\x10" "EXIT ESC"}, {55, "\x10LOAD GAME F3"}, {70, "\x10" "CLEAR F5"}};
    for (const Label& l : labels) {
        const int len = static_cast<int>(std::strlen(l.text));
        EXPECT_EQ(Session::text(1, l.col, len), l.text);
        for (int c = l.col; c < l.col + len; ++c) EXPECT_EQ(Session::attr(1, c), kLabel) << c;
        // The cell before a label must not take the label's colour. The first label starts in
        // column 1, so its left neighbour is the frame in column 0; the others have a plain gap.
        EXPECT_EQ(Session::attr(1, l.col - 1), l.col == 1 ? kFrame : kPlain);
    }
    EXPECT_EQ(Session::text(4, 29, 18), "CURRENT CONDITION ");
    EXPECT_EQ(Session::attr(4, 29), kCaption);
    // The caption's colour covers its trailing space too: 18 cells from column 29 end at 46, and
    // 47 is plain again.
    EXPECT_EQ(Session::attr(4, 46), kCaption);
    EXPECT_EQ(Session::attr(4, 47), kPlain);

    const auto is_bar = [](int c) {
        // Five vertical bars, each two cells wide, enclose the four tile columns.
        for (int b : {21, 22, 28, 29, 36, 37, 44, 45, 51, 52})
            if (b == c) return true;
        return false;
    };
    // The top bar is green on blue, except where the vertical bars start.
    for (int c = 21; c <= 52; ++c) EXPECT_EQ(Session::attr(6, c), is_bar(c) ? kGrid : kGridTop) << c;
    for (int r : {8, 10, 12})
        for (int c = 21; c <= 52; ++c) EXPECT_EQ(Session::attr(r, c), kGrid) << r << "," << c;
    for (int c = 21; c <= 52; ++c) EXPECT_EQ(Session::attr(14, c), kGrid) << c;
    for (int r : {7, 9, 11, 13}) {
        for (int c : {21, 22, 28, 29, 36, 37, 44, 45, 51, 52}) EXPECT_EQ(Session::attr(r, c), kGrid);
        // The first and last cell inside each tile column, right beside the bars: 23 and 27 lie
        // between the bars at 21-22 and 28-29. A bar drawn too wide would colour one of them.
        for (int c : {23, 27, 30, 35, 38, 43, 46, 50}) EXPECT_EQ(Session::attr(r, c), kPlain);
    }
    EXPECT_EQ(Session::attr(14, 53), kPlain);
    EXPECT_EQ(Session::attr(5, 21), kPlain);
}

TEST_F(BoardScreenTest, TileNumbersStandAtTheTabStops) {
    prnbox();
    // Tab stops are eight columns apart, so the numbers start at columns 24, 32, 40 and 48 whether
    // they have one digit or two. The 26 cells read here end at column 49.
    EXPECT_EQ(Session::text(7, 24, 26), "1       4       15      7 ");
    EXPECT_EQ(Session::text(9, 24, 26), "8       10      2       11");
    EXPECT_EQ(Session::text(11, 24, 26), "14      3       6       13");
    EXPECT_EQ(Session::text(13, 24, 26), "12      9       5         ");
    EXPECT_EQ(Session::text(17, 28, 22), "NOT IN ASSENDING ORDER");
    EXPECT_EQ(Session::attr(17, 28), kPlain);
    // The move count is written over the frame's top left corner and keeps the frame's colour.
    EXPECT_EQ(Session::text(0, 0, 2), "0 ");
    EXPECT_EQ(Session::attr(0, 0), kFrame);
    EXPECT_EQ(Session::cursor().row, 17);
    // The order line is the last thing written: 22 characters from column 28 leave the cursor at
    // 50.
    EXPECT_EQ(Session::cursor().col, 50);
}

TEST_F(BoardScreenTest, BlankInTheTopLeftCornerAndAManyDigitCount) {
    // The 1 from the top left corner moves to the bottom right before its old place becomes the
    // blank, so the board still holds each number once. It is then expected at row 13, column 48.
    box[3][3] = box[0][0];
    box[0][0] = 0;
    row = column = 0;
    hit = 1234;
    prnbox();
    EXPECT_EQ(Session::text(7, 24, 10), "        4 ");
    EXPECT_EQ(Session::text(13, 48, 1), "1");
    EXPECT_EQ(Session::text(0, 0, 5), "1234 ");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Session::attr(0, c), kFrame);
}

TEST_F(BoardScreenTest, ASolvedBoardDuringAReplayShowsNoOrderLine) {
    std::memcpy(box, truebox, sizeof box);
    mode = 1;
    prnbox();
    EXPECT_EQ(Session::text(17, 28, 22), std::string(22, ' '));
    // With no order line, the cursor stays where the last tile row left it: two lines below row
    // 13, after three tabs.
    EXPECT_EQ(Session::cursor().row, 15);
    EXPECT_EQ(Session::cursor().col, 24);
}

TEST_F(BoardScreenTest, DrawingNeverScrollsTheScreen) {
    prnbox();
    // Scrolling by even one line would carry this label up to row 0.
    EXPECT_EQ(Session::text(1, 1, 8), "\x10HELP F1");
    EXPECT_LE(Session::cursor().row, 17);
}

// Each redraw leaves the screen as clearing it and drawing every cell
// again (the numbers with a printf each) does, whatever was on it, in the console colour of the moment and
// in any text window: a redraw that copies what it drew before must copy
// only what would be drawn again.
TEST_F(BoardScreenTest, EveryRedrawLooksAsOneFromScratch) {
    const auto from_scratch = [] {
        pc::clrscr();
        draw_graphics();
        // The counter and the numbers as the board's printf calls write them.
        pc::gotoxy(1, 1);
        pc::printf("%d", hit);
        // Seven newlines lead from the counter's row 0 to row 7, and three tabs to column 24,
        // where the first number stands.
        pc::printf("\n\n\n\n\n\n\n\t\t\t");
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (box[i][j] != 0) pc::printf("%d\t", box[i][j]);
                else pc::printf(" \t");
            }
            pc::printf("\n\n\t\t\t");
        }
        if (is_ascending() == 1) pc::printf("\n\n\t\t\t    NOT IN ASSENDING ORDER");
        return std::make_pair(Session::cells(), Session::cursor());
    };
    const auto redrawn = [] {
        prnbox();
        return std::make_pair(Session::cells(), Session::cursor());
    };
    struct Step {
        const char* what;
        void (*before)();
    };
    // The steps build on each other: each changes the board, colour or window the one before left,
    // and its redraw starts from the screen already there. Reordering them changes what is tested.
    const Step steps[] = {
        {"the first board", [] {}},
        {"a move later", [] {
             hit = 1;
             std::swap(box[3][3], box[2][3]);
         }},
        {"over the help text", [] { pc::printf("\n\n\tIT IS A SIMPLE GAME PROGRAM\nPress Any Key..."); }},
        {"in another console colour", [] { pc::textattr(0x1E); }},
        {"back in the first colour", [] { pc::textattr(0x07); }},
        {"a many-digit count", [] { hit = 2999; }},
        {"the count's extremes (a game read from a file)", [] { hit = -32768; }},
        {"the count's other extreme", [] { hit = 32767; }},
        {"numbers of any size (a board read from a file)", [] {
             box[0][0] = -32768;
             box[1][2] = 32767;
             box[3][1] = 1234;
         }},
        {"in a window of its own", [] { pc::window(5, 3, 60, 20); }},
        {"the whole screen again", [] { pc::window(1, 1, 80, 25); }},
    };
    for (const Step& step : steps) {
        step.before();
        const pc::ScreenCells before = Session::cells();
        const pc::Cursor before_cursor = Session::cursor();
        const auto want = from_scratch();
        // Drawing the wanted screen has changed the cells and the cursor. Both are put back so
        // that prnbox starts from the same screen, with the old contents it may reuse still in
        // place.
        pc::screen().cells = before;
        pc::screen().cursor = before_cursor;
        const auto got = redrawn();
        EXPECT_TRUE(got.first == want.first) << step.what;
        EXPECT_EQ(got.second, want.second) << step.what;
    }
}

}  // namespace
