// Many lines in one console call (a listing of names, a long text): screen
// memory, colours and cursor afterwards exactly as the same text printed one
// character a call, in the whole screen and in text windows, with wraps at
// the window's right edge, tabs, backspaces and carriage returns among them.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tests/support/session.h"

namespace {

enum class Call {
    cputs,          // cputs_plain(text)
    printf_text,    // printf("%s", text)
    printf_pieces,  // printf of literal pieces and %d numbers: one call, several writes
    cprintf_text,   // cprintf("%s", text): the text colour into each cell, "\n" a line feed only
};

struct ManyLinesCase {
    const char* name;
    int left, top, right, bottom;  // the text window, as window() takes it
    int attr;                      // the console's text colour: the colour of the rows a scroll frees
    int row, col;                  // the cursor before, on the screen (it may be outside the window)
    Call call;
    std::string text;  // for printf_pieces: what the format gives
};

// A failing case is named by its name, not by its bytes.
void PrintTo(const ManyLinesCase& c, std::ostream* out) { *out << c.name; }

// count lines of lengths that step through from..to, each ended by ending,
// every character telling its line and column.
std::string lines(int count, int from, int to, const std::string& ending) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int length = from + (to > from ? i % (to - from + 1) : 0);
        for (int k = 0; k < length; ++k) text += static_cast<char>(k == 0 ? 'A' + i % 26 : '0' + (i + k) % 10);
        text += ending;
    }
    return text;
}

std::vector<ManyLinesCase> cases() {
    std::string mixed;  // tabs, backspaces (over the left edge too), carriage returns, bells
    for (int i = 0; i < 300; ++i) mixed += "n" + std::to_string(i) + (i % 3 ? "\tx\b\by" : "\r\b\bz\a") + (i % 7 ? "\n" : "");
    return {
        {"FullScreenShortLines", 1, 1, 80, 25, 0x07, 0, 0, Call::cputs, lines(1000, 1, 12, "\n")},
        {"FullScreenFromTheBottomRow", 1, 1, 80, 25, 0x1E, 24, 5, Call::cputs, lines(500, 9, 9, "\n")},
        {"LinesThatWrapAtColumn80", 1, 1, 80, 25, 0x2F, 3, 0, Call::printf_text, lines(200, 78, 82, "\n")},
        {"LinesOfExactly80AndTwice80", 1, 1, 80, 25, 0x07, 0, 0, Call::cputs, lines(90, 80, 80, "\n") + lines(40, 160, 160, "\n")},
        {"OneLongTextWithoutNewlines", 1, 1, 80, 25, 0x4A, 10, 40, Call::cputs, std::string(80 * 70 + 13, 'w')},
        {"OneScroll", 1, 1, 80, 25, 0x1E, 24, 70, Call::cputs, "ab\ncd"},
        {"TwoScrolls", 1, 1, 80, 25, 0x1E, 24, 70, Call::cputs, "ab\ncd\nef"},
        {"TwoScrollsInAWindow", 11, 3, 15, 5, 0x3C, 4, 12, Call::cputs, "abcdefg\nhi"},
        {"FewerLinesThanRows", 1, 1, 80, 25, 0x07, 5, 0, Call::cputs, lines(10, 3, 30, "\n")},
        {"AsManyScrollsAsRows", 1, 1, 80, 25, 0x07, 24, 0, Call::cputs, lines(25, 5, 5, "\n")},
        {"OneScrollMoreThanRows", 1, 1, 80, 25, 0x07, 24, 0, Call::cputs, lines(26, 5, 5, "\n")},
        {"SmallWindow", 11, 3, 15, 4, 0x3C, 2, 10, Call::cputs, lines(333, 1, 12, "\n")},
        {"WindowAtTheRightEdge", 71, 24, 80, 25, 0x17, 23, 70, Call::printf_text, lines(150, 0, 23, "\n")},
        {"WindowOfOneRow", 1, 10, 80, 10, 0x5B, 9, 0, Call::cputs, lines(120, 4, 100, "\n")},
        {"WindowOfOneCell", 40, 12, 40, 12, 0x61, 11, 39, Call::cputs, lines(50, 0, 3, "\n")},
        {"WindowInTheMiddle", 20, 5, 60, 20, 0x07, 12, 30, Call::cputs, lines(400, 0, 45, "\n")},
        {"CursorOutsideTheWindowFirst", 20, 5, 60, 20, 0x07, 0, 0, Call::cputs, lines(60, 2, 50, "\n")},
        {"TabsBackspacesReturns", 1, 1, 80, 25, 0x07, 0, 0, Call::cputs, mixed},
        {"TabsBackspacesReturnsInAWindow", 6, 8, 33, 15, 0x1F, 9, 7, Call::cputs, mixed},
        {"ColourLinesWithReturns", 1, 1, 80, 25, 0x4E, 0, 0, Call::cprintf_text, lines(300, 1, 90, "\r\n")},
        {"ColourLineFeedsOnly", 1, 1, 80, 25, 0x2E, 0, 0, Call::cprintf_text, lines(300, 1, 6, "\n")},
        {"ColourInAWindow", 31, 2, 50, 9, 0x70, 2, 30, Call::cprintf_text, lines(200, 0, 25, "\r\n")},
        {"PiecesOfOneFormat", 1, 1, 80, 25, 0x07, 0, 0, Call::printf_pieces, ""},
        {"PiecesOfOneFormatInAWindow", 5, 5, 24, 12, 0x1A, 4, 4, Call::printf_pieces, ""},
    };
}

// The literal pieces of the printf_pieces format, between its two numbers.
const std::string kPieceA = lines(40, 1, 30, "\n"), kPieceB = lines(35, 50, 85, "\n"), kPieceC = lines(30, 1, 9, "\n");

std::string printed_text(const ManyLinesCase& c) {
    return c.call == Call::printf_pieces ? kPieceA + "7" + kPieceB + "-1234" + kPieceC : c.text;
}

// A screen whose every cell tells where it was: a letter for its column, an
// attribute for its row.
void fill_screen() {
    for (int r = 0; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c) {
            pc::screen().cells[static_cast<std::size_t>(pc::cell_offset(r, c))] = static_cast<std::uint8_t>('a' + (r * 7 + c) % 26);
            pc::screen().cells[static_cast<std::size_t>(pc::cell_offset(r, c)) + 1] = static_cast<std::uint8_t>(0x10 + r);
        }
}

void prepare(const ManyLinesCase& c) {
    fill_screen();
    pc::window(c.left, c.top, c.right, c.bottom);
    pc::textattr(c.attr);
    pc::screen().cursor.row = c.row;
    pc::screen().cursor.col = c.col;
}

// The text in one call, as the case says.
void print_at_once(const ManyLinesCase& c) {
    switch (c.call) {
    case Call::cputs:
        pc::cputs_plain(c.text.c_str());
        break;
    case Call::printf_text:
        EXPECT_EQ(pc::printf("%s", c.text.c_str()), static_cast<int>(c.text.size()));
        break;
    case Call::printf_pieces: {
        const std::string format = kPieceA + "%d" + kPieceB + "%d" + kPieceC;
        EXPECT_EQ(pc::printf(format.c_str(), 7, -1234), static_cast<int>(printed_text(c).size()));
        break;
    }
    case Call::cprintf_text:
        EXPECT_EQ(pc::cprintf("%s", c.text.c_str()), static_cast<int>(c.text.size()));
        break;
    }
}

// The same text, one character a call.
void print_one_by_one(const ManyLinesCase& c) {
    for (const char ch : printed_text(c)) {
        if (c.call == Call::cprintf_text) {
            pc::cprintf("%c", ch);
        } else {
            pc::putch_plain(ch);
        }
    }
}

struct Outcome {
    pc::ScreenCells cells;
    int row, col;
    std::vector<std::uint8_t> pixels;  // on the graphics screen
};

Outcome outcome() {
    return {pc::screen().cells, pc::screen().cursor.row, pc::screen().cursor.col, {}};
}

// Where the first cell that differs is, for the failure message.
std::string first_difference(const pc::ScreenCells& got, const pc::ScreenCells& want) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        char where[96];
        std::snprintf(where, sizeof where, "row %zu column %zu %s: 0x%02x, one by one 0x%02x", i / (2 * pc::kCols),
                      i / 2 % pc::kCols, i % 2 ? "attribute" : "character", got[i], want[i]);
        return where;
    }
    return "none";
}

void expect_same(const Outcome& at_once, const Outcome& one_by_one) {
    EXPECT_TRUE(at_once.cells == one_by_one.cells) << "first difference: " << first_difference(at_once.cells, one_by_one.cells);
    EXPECT_EQ(at_once.row, one_by_one.row);
    EXPECT_EQ(at_once.col, one_by_one.col);
}

// The case on a fresh machine of a Session (the text screen) or a
// GraphicsSession (the graphics screen on): the text in one call, or one
// character a call.
template <class AnySession>
Outcome run_case(const ManyLinesCase& c, bool at_once) {
    AnySession session;
    prepare(c);
    if (at_once) {
        print_at_once(c);
    } else {
        print_one_by_one(c);
    }
    Outcome out = outcome();
    if constexpr (std::is_same_v<AnySession, test::GraphicsSession>) out.pixels = test::pixels();
    return out;
}

class ManyLinesInOneCall : public ::testing::TestWithParam<ManyLinesCase> {};

TEST_P(ManyLinesInOneCall, LeaveTheScreenAsOneCharacterACallDoes) {
    const ManyLinesCase& c = GetParam();
    const Outcome at_once = run_case<test::Session>(c, true);
    expect_same(at_once, run_case<test::Session>(c, false));
    // The window, the colour and what lies outside the window are left alone.
    EXPECT_TRUE(at_once.row >= c.top - 1 && at_once.row <= c.bottom - 1);
    for (int r = 0; r < pc::kRows; ++r)
        for (int col = 0; col < pc::kCols; ++col) {
            if (r >= c.top - 1 && r <= c.bottom - 1 && col >= c.left - 1 && col <= c.right - 1) continue;
            ASSERT_EQ(pc::attr_at(at_once.cells, r, col), 0x10 + r) << r << "," << col;
            ASSERT_EQ(pc::char_at(at_once.cells, r, col), 'a' + (r * 7 + col) % 26) << r << "," << col;
        }
}

INSTANTIATE_TEST_SUITE_P(Texts, ManyLinesInOneCall, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ManyLinesCase>& info) { return std::string(info.param.name); });

// The last lines of a long text are the text's own, in its order, and the
// row the last scroll freed is blank in the text colour: what the one-by-one
// comparison above rests on, checked on its own.
TEST(ManyLinesInOneCallTest, TheScreenEndsWithTheTextsLastLines) {
    test::Session session;
    fill_screen();
    pc::textattr(0x1E);
    pc::gotoxy(1, 1);
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
    pc::cputs_plain(text.c_str());
    for (int r = 0; r < 24; ++r) {
        const std::string want = "line " + std::to_string(976 + r);
        EXPECT_EQ(test::Session::text(r, 0, static_cast<int>(want.size()) + 1), want + " ") << r;
        EXPECT_EQ(test::Session::attr(r, 0), 0x1E) << "a scrolled-in row, blanked in the text colour";
    }
    EXPECT_EQ(test::Session::row_text(24), std::string(80, ' '));
    EXPECT_EQ(test::Session::cursor().row, 24);
    EXPECT_EQ(test::Session::cursor().col, 0);
}

// While the graphics screen is on each cell is also drawn on it: the text
// cells and the picture both end as one character a call leaves them.
class ManyLinesOnTheGraphicsScreen : public ::testing::TestWithParam<ManyLinesCase> {};

TEST_P(ManyLinesOnTheGraphicsScreen, LeaveCellsAndPictureAsOneCharacterACallDoes) {
    const Outcome at_once = run_case<test::GraphicsSession>(GetParam(), true);
    const Outcome one_by_one = run_case<test::GraphicsSession>(GetParam(), false);
    expect_same(at_once, one_by_one);
    EXPECT_TRUE(at_once.pixels == one_by_one.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ManyLinesOnTheGraphicsScreen,
    ::testing::Values(ManyLinesCase{"FullScreen", 1, 1, 80, 25, 0x1E, 0, 0, Call::cprintf_text, lines(60, 1, 85, "\r\n")},
                      ManyLinesCase{"Window", 11, 3, 30, 9, 0x4F, 2, 10, Call::cputs, lines(70, 0, 25, "\n")}),
    [](const ::testing::TestParamInfo<ManyLinesCase>& info) { return std::string(info.param.name); });

}  // namespace
