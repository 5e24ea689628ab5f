// The normalised form of a tmux pane's capture that the screen snapshots
// compare: cells read from characters and SGR sequences.
#include "tests/support/pane_screen.h"

#include <gtest/gtest.h>

namespace {

// The four blocks' lines of a one-row pane.
struct Row {
    std::string text, fg, bg, attributes;
};

// Splits the output for a one-row pane back into its four lines. Each call of line() consumes one
// line, so the calls must follow the order of the blocks, with the headings checked on the way.
Row one_row(const std::string& capture, int columns) {
    const std::string screen = test::pane_screen(capture, columns, 1);
    Row r;
    std::size_t at = 0;
    auto line = [&]() {
        const std::size_t end = screen.find('\n', at);
        std::string s = screen.substr(at, end - at);
        at = end + 1;
        return s;
    };
    EXPECT_EQ(line(), "text");
    r.text = line();
    EXPECT_EQ(line(), "foreground");
    r.fg = line();
    EXPECT_EQ(line(), "background");
    r.bg = line();
    EXPECT_EQ(line(), "attributes");
    r.attributes = line();
    // Nothing may follow the fourth block.
    EXPECT_EQ(at, screen.size());
    return r;
}

// Each case is a capture and the four lines expected from a pane four columns wide, so shorter
// text is padded with blanks. In the attributes case, A has 1 + 8 + 16 = 25 ('p'), B loses bold
// and has 24 ('o'), C has underline alone (4), and D follows a reset.
TEST(PaneScreenTest, CellsTakeTheColoursAndAttributesInForceWhereTheyStand) {
    const struct {
        const char* name;
        std::string capture;
        Row row;
    } cases[] = {
        {"plain text, the rest blank", "ab", {"ab  ", "....", "....", "...."}},
        {"the eight colours", "\033[31;44mX\033[0mY", {"XY  ", "1...", "4...", "...."}},
        {"bright colours", "\033[97;100mX\033[39;49mY", {"XY  ", "f...", "8...", "...."}},
        {"256 colours: the first 16 by number, others apart", "\033[38;5;3mA\033[38;5;200mB", {"AB  ", "3*..", "....", "...."}},
        {"a colour by RGB, and what follows it in the sequence",
         "\033[48;2;1;2;3;1mA", {"A   ", "....", "*...", "1..."}},
        {"attributes by their bits, taken back one by one",
         "\033[1;5;7mA\033[22mB\033[25;27;4mC\033[mD", {"ABCD", "....", "....", "po4."}},
        {"an empty reset", "\033[31mA\033[mB", {"AB  ", "1...", "....", "...."}},
        {"a character beyond ASCII is one cell", "\xE2\x96\xBA\033[32mx", {"\xE2\x96\xBA" "x  ", ".2..", "....", "...."}},
        {"what runs past the last column is not kept", "abcdef", {"abcd", "....", "....", "...."}},
    };
    for (const auto& c : cases) {
        const Row r = one_row(c.capture, 4);
        // The case's name goes with each check, as all cases share these lines.
        EXPECT_EQ(r.text, c.row.text) << c.name;
        EXPECT_EQ(r.fg, c.row.fg) << c.name;
        EXPECT_EQ(r.bg, c.row.bg) << c.name;
        EXPECT_EQ(r.attributes, c.row.attributes) << c.name;
    }
}

// Blue (4) is set on the first line only and still colours b on the second. The final newline
// moves to a third row that gets no characters, so it keeps the default '.', as do the cells after
// a and b.
TEST(PaneScreenTest, StyleCarriesFromOneLineToTheNextAndMissingRowsAreBlank) {
    EXPECT_EQ(test::pane_screen("\033[34ma\nb\n", 2, 3),
              "text\na \nb \n  \n"
              "foreground\n4.\n4.\n..\n"
              "background\n..\n..\n..\n"
              "attributes\n..\n..\n..\n");
}

}  // namespace
