// Console text at the cursor: colours kept, newline, tabs, wrap, scroll,
// the text window, clrscr and cprintf.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tests/support/session.h"

namespace {

using test::Session;

// Drives the console's printing, window and cursor calls and reads characters, colours and cursor
// back from screen memory. SetUp paints the screen first, so a cell that was not written still
// shows a dot in its row's colour, and a scrolled row carries its old colour to its new place. A
// test then puts the cursor somewhere, prints, and compares through the Session. Two coordinate
// systems meet here: at(), expect_cursor() and the Session readers count from 0 on the whole
// screen, while window() and gotoxy() count from 1, gotoxy() from the window's corner.
class ConsoleOutputTest : public ::testing::Test {
protected:
    // Every cell a dot in its own colour: row r gets attribute 0x10 + r, so a
    // cell's colour shows where it came from.
    void SetUp() override {
        for (int r = 0; r < pc::kRows; ++r)
            for (int c = 0; c < pc::kCols; ++c) {
                // A cell is two bytes, the character and then its attribute, so the colour sits
                // one past the cell's offset.
                pc::screen().cells[pc::cell_offset(r, c)] = '.';
                pc::screen().cells[pc::cell_offset(r, c) + 1] = row_attr(r);
            }
    }
    // Rows 0 to 24 give 0x10 to 0x28, all different and none equal to the default text colour
    // 0x07, so a cell blanked in that default cannot pass for a painted one.
    static std::uint8_t row_attr(int r) { return static_cast<std::uint8_t>(0x10 + r); }
    // Sets the cursor directly in screen memory, past the window check that gotoxy() makes. That
    // is how a test can start with the cursor outside the text window.
    static void at(int row, int col) {
        pc::screen().cursor.row = row;
        pc::screen().cursor.col = col;
    }
    static void expect_cursor(int row, int col) {
        EXPECT_EQ(Session::cursor().row, row);
        EXPECT_EQ(Session::cursor().col, col);
    }
    // Built with the fixture, before SetUp runs, so the painting lands in this session's screen.
    // GoogleTest makes a new fixture for each test, so windows and colours do not carry over
    // between tests.
    Session session;
};

TEST_F(ConsoleOutputTest, PrintfWritesAtTheCursorAndKeepsEachCellsColour) {
    at(3, 10);
    EXPECT_EQ(pc::printf("n=%d %s", 42, "ok"), 7);
    EXPECT_EQ(session.text(3, 10, 7), "n=42 ok");
    // The seven characters fill columns 10 to 16, and each keeps the 0x13 that row 3 was painted
    // with. The dots at 9 and 17 then show that nothing was written on either side.
    for (int c = 10; c < 17; ++c) EXPECT_EQ(session.attr(3, c), row_attr(3)) << c;
    EXPECT_EQ(session.ch(3, 9), '.');
    EXPECT_EQ(session.ch(3, 17), '.');
    expect_cursor(3, 17);
}

// console_acts_on names exactly the bytes the console does not show as
// they are, a character a call and inside a run of text alike.
TEST_F(ConsoleOutputTest, TheBytesItActsOnAreExactlyThoseItDoesNotShow) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto ch = static_cast<unsigned char>(byte);
        SCOPED_TRACE(byte);
        at(3, 10);
        pc::putch_plain(static_cast<char>(ch));
        // A byte counts as shown only if its own code is in the cell and the cursor moved exactly
        // one column. The cursor half matters too: a byte that moves it elsewhere is one the
        // console acts on.
        const bool shown_alone = session.ch(3, 10) == ch && Session::cursor().row == 3 && Session::cursor().col == 11;
        EXPECT_EQ(shown_alone, !pc::console_acts_on(ch));
        if (ch == 0) continue;  // ends a string
        at(5, 10);
        const char run[] = {'a', static_cast<char>(ch), 'b', '\0'};
        pc::cputs_plain(run);
        // Shown inside a run means three cells in a row and the cursor at 13. A tab fails this:
        // 'a' lands in column 10, spaces run to the stop at 16, and 'b' comes there instead of in
        // column 12.
        const bool shown_in_run =
            session.text(5, 10, 3) == std::string(run) && Session::cursor().row == 5 && Session::cursor().col == 13;
        EXPECT_EQ(shown_in_run, !pc::console_acts_on(ch));
    }
}

TEST_F(ConsoleOutputTest, NewlineGoesToColumn0OfTheNextRow) {
    at(3, 10);
    pc::printf("ab\ncd");
    EXPECT_EQ(session.text(3, 10, 2), "ab");
    EXPECT_EQ(session.text(4, 0, 2), "cd");
    EXPECT_EQ(session.ch(3, 12), '.');  // the newline writes nothing
    expect_cursor(4, 2);
}

TEST_F(ConsoleOutputTest, PutsAddsTheNewline) {
    at(7, 30);
    pc::puts("line");
    EXPECT_EQ(session.text(7, 30, 4), "line");
    expect_cursor(8, 0);
}

// The target is the next multiple of 8 strictly beyond the start, so a tab on a stop still moves:
// 8 goes to 16, not 8.
struct TabCase {
    int from;
    int to;  // the cursor column after the tab (on the same row unless 80)
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one ConsoleOutputTest already has.
class TabStops : public ConsoleOutputTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabStops, WriteSpacesUpToTheNextMultipleOf8) {
    const TabCase& t = GetParam();
    at(5, t.from);
    pc::printf("\t");
    // There is no column 80 to rest in: the space written in column 79 wraps at once, so the
    // cursor is at the start of row 6.
    if (t.to == 80) {
        expect_cursor(6, 0);
    } else {
        expect_cursor(5, t.to);
    }
    for (int c = t.from; c < t.to; ++c) {
        EXPECT_EQ(session.ch(5, c), ' ') << c;
        EXPECT_EQ(session.attr(5, c), row_attr(5)) << c;  // spaces keep the colour too
    }
    // Column 80 is off the row, so only a tab that stops short of it has a cell behind it to
    // check. The same goes for the cell left of column 0 below.
    if (t.to < 80) {
        EXPECT_EQ(session.ch(5, t.to), '.');
    }
    if (t.from > 0) {
        EXPECT_EQ(session.ch(5, t.from - 1), '.');
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, TabStops,
                         ::testing::Values(TabCase{0, 8}, TabCase{1, 8}, TabCase{7, 8},
                                           TabCase{8, 16}, TabCase{13, 16}, TabCase{71, 72},
                                           TabCase{72, 80}, TabCase{75, 80}, TabCase{79, 80}));

TEST_F(ConsoleOutputTest, TabsLineUpColumnsAsTheBoardScreenRelies) {
    at(2, 0);
    // The first tab goes from 0 to 8, the '1' leaves the cursor at 9, the next tab goes to 16,
    // "12" ends at 18, and the last tab goes to 24. Numbers of different lengths therefore start
    // at fixed columns.
    pc::printf("\t1\t12\t123\n");
    EXPECT_EQ(session.ch(2, 8), '1');
    EXPECT_EQ(session.text(2, 16, 2), "12");
    EXPECT_EQ(session.text(2, 24, 3), "123");
    expect_cursor(3, 0);
}

TEST_F(ConsoleOutputTest, TextWrapsAfterColumn79ToTheNextRow) {
    at(4, 78);
    pc::printf("xyz");
    EXPECT_EQ(session.ch(4, 78), 'x');
    EXPECT_EQ(session.ch(4, 79), 'y');
    EXPECT_EQ(session.ch(5, 0), 'z');
    expect_cursor(5, 1);
}

// The wrap happens with the 80th character itself and does not wait for an 81st, so a newline
// printed after a full row would leave an empty row.
TEST_F(ConsoleOutputTest, AFullRowLeavesTheCursorAtTheStartOfTheNext) {
    at(4, 0);
    pc::printf("%s", std::string(80, 'w').c_str());
    EXPECT_EQ(session.row_text(4), std::string(80, 'w'));
    expect_cursor(5, 0);
}

TEST_F(ConsoleOutputTest, ATextOfAnyLengthIsWrittenWhole) {
    // Short texts and long ones (past any buffer of the formatting) alike.
    for (const int length : {1, 255, 256, 257, 400}) {
        SCOPED_TRACE(length);
        at(0, 0);
        const std::string text = std::string(static_cast<std::size_t>(length - 1), 'a') + "z";
        EXPECT_EQ(pc::printf("%s", text.c_str()), length);
        // The closing "z" marks the true end of the text. For length 257 it is character 256
        // counted from 0, on row 3, column 16.
        EXPECT_EQ(session.text((length - 1) / 80, (length - 1) % 80, 1), "z");
        EXPECT_EQ(session.row_text(0), text.substr(0, std::min(length, 80)) + std::string(static_cast<std::size_t>(std::max(0, 80 - length)), '.'));
    }
}

TEST_F(ConsoleOutputTest, NewlineOnTheBottomRowScrollsTheWholeScreenUp) {
    at(24, 0);
    pc::printf("last\n");
    // Every row moved up one, with its characters and colours.
    for (int r = 0; r < 23; ++r) {
        EXPECT_EQ(session.row_text(r), std::string(80, '.')) << r;
        EXPECT_EQ(session.attr(r, 0), row_attr(r + 1)) << r;
        EXPECT_EQ(session.attr(r, 79), row_attr(r + 1)) << r;
    }
    EXPECT_EQ(session.text(23, 0, 5), "last.");
    EXPECT_EQ(session.attr(23, 0), row_attr(24));
    // The new bottom row is blank in the console's text colour.
    EXPECT_EQ(session.row_text(24), std::string(80, ' '));
    for (int c = 0; c < 80; ++c) EXPECT_EQ(session.attr(24, c), 0x07) << c;
    expect_cursor(24, 0);
}

TEST_F(ConsoleOutputTest, TheRowAScrollFreesIsBlankInTheConsoleTextColour) {
    pc::textbackground(1);
    pc::textcolor(15);
    at(24, 0);
    pc::printf("x\n");
    EXPECT_EQ(session.row_text(24), std::string(80, ' '));
    // 0x1F is background 1 in the high half and colour 15 in the low half.
    for (int c = 0; c < 80; ++c) EXPECT_EQ(session.attr(24, c), 0x1F) << c;
    EXPECT_EQ(session.attr(23, 0), row_attr(24));  // printf kept the old colour
}

TEST_F(ConsoleOutputTest, WrappingPastTheLastCellScrolls) {
    at(24, 78);
    // 'A' and 'B' take columns 78 and 79 of the bottom row. The wrap after 'B' scrolls them up to
    // row 23, and 'C' goes into the freshly blanked row.
    pc::printf("ABC");
    EXPECT_EQ(session.text(23, 78, 2), "AB");
    EXPECT_EQ(session.ch(24, 0), 'C');
    EXPECT_EQ(session.text(24, 1, 79), std::string(79, ' '));
    EXPECT_EQ(session.attr(22, 0), row_attr(23));
    expect_cursor(24, 1);
}

TEST_F(ConsoleOutputTest, ManyLinesScrollOneRowEach) {
    at(0, 0);
    for (int i = 0; i < 30; ++i) pc::printf("line %02d\n", i);
    // Lines 6..29 are on rows 0..23; row 24 is the fresh blank row.
    for (int r = 0; r < 24; ++r) {
        char want[32];
        std::snprintf(want, sizeof want, "line %02d", r + 6);
        EXPECT_EQ(session.text(r, 0, 7), want) << r;
    }
    EXPECT_EQ(session.row_text(24), std::string(80, ' '));
    expect_cursor(24, 0);
}

TEST_F(ConsoleOutputTest, ClrscrBlanksInTheConsoleColourAndHomesTheCursor) {
    pc::textbackground(1);
    pc::textcolor(14);
    at(12, 40);
    pc::clrscr();
    for (int r = 0; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c) {
            ASSERT_EQ(session.ch(r, c), ' ');
            ASSERT_EQ(session.attr(r, c), 0x1E);
        }
    expect_cursor(0, 0);
}

TEST_F(ConsoleOutputTest, ClrscrInTheDefaultColourIsLightGreyOnBlack) {
    pc::clrscr();
    EXPECT_EQ(session.attr(0, 0), 0x07);
    EXPECT_EQ(session.attr(24, 79), 0x07);
}

// Each call replaces its own part of the attribute and keeps the other: background 4 turns 0x2E
// into 0x4E. The blink flag is the top bit, so 15 + 128 over background 4 gives 0x80 + 0x40 + 0x0F
// = 0xCF.
TEST_F(ConsoleOutputTest, TextbackgroundAndTextcolorSetTheConsoleAttribute) {
    pc::textbackground(2);
    pc::textcolor(14);
    EXPECT_EQ(pc::screen().text_attr, 0x2E);
    pc::textbackground(4);
    EXPECT_EQ(pc::screen().text_attr, 0x4E);
    pc::textcolor(15 + 128);  // a colour with the blink flag
    EXPECT_EQ(pc::screen().text_attr, 0xCF);
}

TEST_F(ConsoleOutputTest, CprintfWritesTheCurrentTextColourIntoEachCell) {
    pc::textbackground(2);
    pc::textcolor(14);
    at(6, 5);
    EXPECT_EQ(pc::cprintf("Hi %d", 7), 4);
    EXPECT_EQ(session.text(6, 5, 4), "Hi 7");
    for (int c = 5; c < 9; ++c) EXPECT_EQ(session.attr(6, c), 0x2E) << c;
    EXPECT_EQ(session.attr(6, 9), row_attr(6));
    expect_cursor(6, 9);
}

TEST_F(ConsoleOutputTest, CprintfNewlineIsALineFeedOnly) {
    at(6, 5);
    // The bare "\n" goes down from row 6 but stays in column 7, where "cd" starts. Only the "\r"
    // brings the cursor back to column 0 before the next line feed.
    pc::cprintf("ab\ncd\r\nef");
    EXPECT_EQ(session.text(6, 5, 2), "ab");
    EXPECT_EQ(session.text(7, 7, 2), "cd");
    EXPECT_EQ(session.text(8, 0, 2), "ef");
}

TEST_F(ConsoleOutputTest, PrintfAfterCprintfKeepsTheColoursCprintfWrote) {
    pc::textbackground(4);
    pc::textcolor(15);
    at(1, 0);
    pc::cprintf("RRRR");
    at(1, 0);
    // Plain printf replaces the first two characters only. The colour belongs to the cell, so it
    // stays 0x4F, as cprintf left it.
    pc::printf("ab");
    EXPECT_EQ(session.text(1, 0, 4), "abRR");
    EXPECT_EQ(session.attr(1, 0), 0x4F);
    EXPECT_EQ(session.attr(1, 1), 0x4F);
}

// ---- the text window ----------------------------------------------------

TEST_F(ConsoleOutputTest, WindowHomesTheCursorAndGotoxyCountsFromItsCorner) {
    pc::window(10, 5, 30, 8);  // columns 9..29, rows 4..7 of the screen
    expect_cursor(4, 9);
    pc::gotoxy(3, 2);
    expect_cursor(5, 11);
    EXPECT_EQ(pc::wherex(), 3);
    EXPECT_EQ(pc::wherey(), 2);
    pc::gotoxy(21, 4);  // the window's last cell
    expect_cursor(7, 29);
}

TEST_F(ConsoleOutputTest, GotoxyOutsideTheWindowIsIgnored) {
    pc::window(10, 5, 30, 8);
    // A valid move first, to row 5, column 10. Each call after it breaks one limit of the 21 by 4
    // window, and the cursor must stay put, not be pulled to the nearest edge.
    pc::gotoxy(2, 2);
    pc::gotoxy(22, 1);
    pc::gotoxy(1, 5);
    pc::gotoxy(0, 1);
    pc::gotoxy(1, 0);
    expect_cursor(5, 10);
}

TEST_F(ConsoleOutputTest, GotoxyOnTheFullScreen) {
    pc::gotoxy(1, 1);
    expect_cursor(0, 0);
    pc::gotoxy(80, 25);
    expect_cursor(24, 79);
    pc::gotoxy(81, 25);
    expect_cursor(24, 79);
}

TEST_F(ConsoleOutputTest, InvalidWindowIsIgnored) {
    pc::window(10, 5, 30, 8);
    // Each of these breaks one rule: left below 1, right past 80, bottom past 25, left beyond
    // right. The whole call is dropped, so none of the four edges changes.
    pc::window(0, 1, 80, 25);
    pc::window(1, 1, 81, 25);
    pc::window(1, 1, 80, 26);
    pc::window(30, 1, 10, 25);
    EXPECT_EQ(pc::screen().window.left, 10);
    EXPECT_EQ(pc::screen().window.top, 5);
    EXPECT_EQ(pc::screen().window.right, 30);
    EXPECT_EQ(pc::screen().window.bottom, 8);
}

TEST_F(ConsoleOutputTest, TextWrapsAndScrollsInsideTheWindowOnly) {
    pc::window(11, 3, 15, 4);  // 5 columns (10..14), 2 rows (2..3)
    pc::printf("abcdefgh");     // wraps after five
    EXPECT_EQ(session.text(2, 10, 5), "abcde");
    EXPECT_EQ(session.text(3, 10, 3), "fgh");
    // 'i' and 'j' fill columns 13 and 14 of the last row, the wrap moves "fghij" up to row 2, and
    // "kl" starts the blank row, leaving the cursor in column 12.
    pc::printf("ijkl");  // the wrap on the window's last row scrolls it
    EXPECT_EQ(session.text(2, 10, 5), "fghij");
    EXPECT_EQ(session.text(3, 10, 5), "kl   ");
    // Outside the window nothing moved.
    EXPECT_EQ(session.text(2, 9, 1), ".");
    EXPECT_EQ(session.text(2, 15, 1), ".");
    EXPECT_EQ(session.attr(2, 9), row_attr(2));
    EXPECT_EQ(session.row_text(1), std::string(80, '.'));
    EXPECT_EQ(session.row_text(4), std::string(80, '.'));
    expect_cursor(3, 12);
}

TEST_F(ConsoleOutputTest, ClrscrBlanksOnlyTheWindow) {
    pc::window(11, 3, 15, 4);
    pc::textbackground(3);
    pc::clrscr();
    for (int r = 0; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c) {
            const bool inside = r >= 2 && r <= 3 && c >= 10 && c <= 14;
            EXPECT_EQ(session.ch(r, c), inside ? ' ' : '.') << r << "," << c;
            // 0x37 is the new background 3 with the default colour 7, which textbackground() left
            // in place.
            EXPECT_EQ(session.attr(r, c), inside ? 0x37 : row_attr(r)) << r << "," << c;
        }
    expect_cursor(2, 10);
}

TEST_F(ConsoleOutputTest, WindowTabStopsCountFromTheWindowsLeftEdge) {
    pc::window(5, 1, 80, 25);
    // The window starts at column 4, where window() put the cursor, so its first stop is 4 + 8 =
    // 12. Stops counted from the screen's edge would put 'b' in column 8.
    pc::printf("a\tb");
    EXPECT_EQ(session.ch(0, 4), 'a');
    EXPECT_EQ(session.ch(0, 12), 'b');
}

TEST_F(ConsoleOutputTest, ATabThatReachesTheWindowsRightEdgeEndsAtTheWrap) {
    // A window 5 columns wide (10..14): the tab stop 8 is past its edge, so
    // the tab's spaces fill the row and the wrap ends the tab.
    pc::window(11, 3, 15, 4);
    pc::printf("abc\tX");
    EXPECT_EQ(session.text(2, 10, 5), "abc  ");
    EXPECT_EQ(session.text(3, 10, 2), "X.");
    expect_cursor(3, 11);
    // On the window's last row the wrap scrolls it first.
    pc::printf("\tY");
    EXPECT_EQ(session.text(2, 10, 5), "X    ");
    // The cell after 'Y' is a space, where the one after 'X' was still a dot: the scroll has
    // blanked this row.
    EXPECT_EQ(session.text(3, 10, 2), "Y ");
    EXPECT_EQ(session.row_text(4), std::string(80, '.'));
}

TEST_F(ConsoleOutputTest, ClrscrOfAWindowAtTheRightEdgeBlanksEveryColumnToIt) {
    pc::window(71, 24, 80, 25);  // columns 70..79, the bottom two rows
    pc::textbackground(1);
    pc::clrscr();
    for (int r : {23, 24}) {
        EXPECT_EQ(session.text(r, 69, 11), "." + std::string(10, ' ')) << r;
        for (int c = 70; c < 80; ++c) EXPECT_EQ(session.attr(r, c), 0x17) << r << "," << c;
    }
    EXPECT_EQ(session.row_text(22), std::string(80, '.'));
}

// printf and cprintf write what the C library's formatting gives for every
// format, the plain ones (text and %d) and the others alike.
TEST_F(ConsoleOutputTest, PrintfWritesWhatTheCLibraryFormats) {
    // Both numbers are passed for every format. Arguments a format does not use are ignored by the
    // printf family, so one call form serves all the cases.
    struct Case {
        const char* fmt;
        int a, b;
    };
    const Case cases[] = {
        {"", 0, 0},          {"plain text", 0, 0},  {"%d", 0, 0},          {"%d", 7, 0},
        {"%d", -15, 0},      {"%d", INT_MAX, 0},    {"%d", INT_MIN, 0},    {"%d |", 12, 0},
        {"a%db%dc", 3, -4},  {"%d%d", 10, 20},      {"%5d|", 42, 0},       {"%-4d|", 42, 0},
        {"100%% %d", 9, 0},  {"%x %d", 255, 1},     {"%c%d", 'Q', 5},      {"%02d", 3, 0},
    };
    for (const Case& c : cases) {
        char expected[64];
        const int n = std::snprintf(expected, sizeof expected, c.fmt, c.a, c.b);
        ASSERT_GE(n, 0);
        pc::gotoxy(1, 1);
        // Blanks what the case before left on the row, so that the comparison over 40 columns also
        // catches characters written past the end of the text.
        pc::printf(std::string(40, ' ').c_str());
        pc::gotoxy(1, 1);
        EXPECT_EQ(pc::printf(c.fmt, c.a, c.b), n) << c.fmt;
        EXPECT_EQ(session.text(0, 0, 40), (std::string(expected) + std::string(40, ' ')).substr(0, 40)) << c.fmt;
        expect_cursor(0, n);
        pc::gotoxy(1, 1);
        EXPECT_EQ(pc::cprintf(c.fmt, c.a, c.b), n) << c.fmt;
        EXPECT_EQ(session.text(0, 0, n), std::string(expected)) << c.fmt;
        expect_cursor(0, n);
    }
}

// A text written by one call lands as the same text written a character
// at a time: the stretches of plain characters and tabs a call writes at
// once wrap, scroll and stop at tab stops as single characters do.
TEST_F(ConsoleOutputTest, ATextAtOnceLandsAsItsCharactersOneByOne) {
    struct Case {
        const char* what;
        int left, top, right, bottom;  // the window, 1-based
        int row, col;                  // the cursor at the start, 0-based on the screen
        std::string text;
    };
    // 84 characters, more than the widest window, so it wraps at least once wherever it starts.
    const std::string long_line = "0123456789abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?0123456789";
    std::string tabs_from_every_column;  // a tab after 1 to 9 characters, over a few rows
    // Each group starts on a tab stop, so the tab has 7 down to 1 columns to fill, then a full 8
    // after eight characters and 7 after nine. A round takes 7 * 8 + 16 + 16 = 88 columns, and
    // three rounds make 264, which crosses the right edge three times.
    for (int round = 0; round < 3; ++round)
        for (int n = 1; n <= 9; ++n) tabs_from_every_column += std::string(static_cast<std::size_t>(n), 'x') + "\t";
    const Case cases[] = {
        {"tab stops from every column", 1, 1, 80, 25, 10, 0, tabs_from_every_column},
        {"the board's lines", 1, 1, 80, 25, 0, 0, "\n\n\t\t\t1\t12\t \t3\t\n\n\t\t\t    NOT IN ORDER"},
        {"a text longer than a row", 1, 1, 80, 25, 3, 70, long_line},
        {"tabs to the row's end, then the wrap", 1, 1, 80, 25, 6, 60, "a\t\t\t\tb\t"},
        {"the bottom row scrolls", 1, 1, 80, 25, 24, 75, "abcdefgh\tij\nkl"},
        {"a narrow window", 11, 3, 15, 6, 2, 10, "abc\tdefghij\tk\b\blm\rn\ao" + long_line},
        {"a window 13 wide, tabs past its edge", 21, 5, 33, 9, 4, 20, "\t\tx\t" + long_line + "\t\ty"},
        {"a cursor outside the window", 11, 3, 40, 6, 20, 70, "outside\tand in"},
        {"a cursor left of the window", 11, 3, 40, 6, 3, 2, "left" + long_line},
        {"backspace at the window's corner", 11, 3, 40, 6, 2, 10, "\b\bab\b\bc"},
    };
    for (const Case& c : cases) {
        const auto written = [&](bool at_once) {
            // Both runs share one session, so the screen is painted afresh before each. The cursor
            // is placed after window(), which would otherwise move it to the window's corner.
            SetUp();
            pc::window(c.left, c.top, c.right, c.bottom);
            at(c.row, c.col);
            if (at_once) {
                pc::printf("%s", c.text.c_str());
            } else {
                for (const char ch : c.text) pc::putch_plain(ch);
            }
            // The pair holds copies of the cells and the cursor. The first result must outlive the
            // second run, which paints over the same screen memory.
            return std::make_pair(pc::screen().cells, Session::cursor());
        };
        const auto at_once = written(true);
        const auto one_by_one = written(false);
        EXPECT_TRUE(at_once.first == one_by_one.first) << c.what;
        EXPECT_EQ(at_once.second, one_by_one.second) << c.what;
    }
}

TEST_F(ConsoleOutputTest, CursorShapes) {
    pc::_setcursortype(0);
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Hidden);
    // 0 hides the cursor and 2 shows the normal one.
    pc::_setcursortype(2);
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Normal);
    pc::_setcursortype(7);  // unknown: left as it is
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Normal);
}

TEST_F(ConsoleOutputTest, OutputIsNotShownUntilTheProgramWaits) {
    // Counted from here, so frames shown before the test do not matter.
    const auto frames = session.backend().frames().size();
    pc::printf("hello");
    pc::clrscr();
    pc::printf("world");
    EXPECT_EQ(session.backend().frames().size(), frames);
    // Even a wait of no length shows the screen, and the three calls before it come out as one
    // frame: "hello" is already gone, and the space after "world" is from clrscr.
    pc::delay(0);
    ASSERT_EQ(session.backend().frames().size(), frames + 1);
    EXPECT_EQ(test::frame_text(session.backend().frames().back().cells, 0, 0, 6), "world ");
    EXPECT_EQ(session.backend().frames().back().cursor.col, 5);
}

}  // namespace
