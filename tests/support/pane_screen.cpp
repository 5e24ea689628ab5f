/*
 * Replays a captured pane into a grid of cells, then prints the grid four times, once for each
 * property. pane_screen walks the bytes: newlines and characters move the position, and SGR
 * sequences go to apply_sgr, which changes the one current style. Each character stored takes a
 * copy of that style, so a sequence affects only what follows it.
 */
#include "tests/support/pane_screen.h"

#include <cstdint>
#include <vector>

namespace test {
namespace {

// Negative, so that they cannot collide with the colour numbers 0 to 15.
constexpr int kDefault = -1, kOther = -2;

struct Style {
    int fg = kDefault, bg = kDefault;
    unsigned attributes = 0;
};

// Separate bits, so that a combination is one number: bold, blink and reverse make 1 + 8 + 16 =
// 25, printed as 'p'.
enum : unsigned { kBold = 1, kDim = 2, kUnderline = 4, kBlink = 8, kReverse = 16 };

struct Cell {
    // A string, because one UTF-8 character may take several bytes.
    std::string text = " ";
    Style style;
};

// An extended colour (38/48 ; 5 ; n or ; 2 ; r ; g ; b) starting at p[i];
// moves i past it.
int extended_colour(const std::vector<int>& p, std::size_t& i) {
    // i ends on the last number used, since the caller's loop steps on from there: for 38;5;3 it
    // moves from 38 to the 3, which is returned.
    if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
        const int n = p[i + 2];
        i += 2;
        return n >= 0 && n < 16 ? n : kOther;
    }
    if (i + 1 < p.size() && p[i + 1] == 2) {
        // For 48;2;1;2;3;1 this lands on the 3, so the final 1 is read as bold and the colour's
        // parts are not taken for attributes.
        i += 4;
        return kOther;
    }
    return kOther;
}

void apply_sgr(const std::vector<int>& p, Style& s) {
    // A sequence without numbers, ESC[m, resets like ESC[0m.
    if (p.empty()) {
        s = Style{};
        return;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int n = p[i];
        if (n == 0) s = Style{};
        else if (n == 1) s.attributes |= kBold;
        else if (n == 2) s.attributes |= kDim;
        else if (n == 4) s.attributes |= kUnderline;
        else if (n == 5 || n == 6) s.attributes |= kBlink;
        else if (n == 7) s.attributes |= kReverse;
        else if (n == 22) s.attributes &= ~(kBold | kDim);
        else if (n == 24) s.attributes &= ~kUnderline;
        else if (n == 25) s.attributes &= ~kBlink;
        else if (n == 27) s.attributes &= ~kReverse;
        else if (n >= 30 && n <= 37) s.fg = n - 30;
        else if (n == 38) s.fg = extended_colour(p, i);
        else if (n == 39) s.fg = kDefault;
        else if (n >= 40 && n <= 47) s.bg = n - 40;
        else if (n == 48) s.bg = extended_colour(p, i);
        else if (n == 49) s.bg = kDefault;
        else if (n >= 90 && n <= 97) s.fg = n - 90 + 8;
        else if (n >= 100 && n <= 107) s.bg = n - 100 + 8;
    }
}

char colour_digit(int c) { return c == kDefault ? '.' : c == kOther ? '*' : "0123456789abcdef"[c]; }
// The mask keeps the index within the 32 digits.
char attribute_digit(unsigned a) { return a == 0 ? '.' : "0123456789abcdefghijklmnopqrstuv"[a & 31]; }

// The length of the UTF-8 sequence that starts with this byte (1 for a
// stray continuation byte).
std::size_t utf8_length(unsigned char b) {
    // Tested from the highest lead byte down, as each range includes the ones above it: 0xE2 fails
    // the first test and gives 3.
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string pane_screen(const std::string& capture, int columns, int rows) {
    std::vector<std::vector<Cell>> grid(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(columns)));
    Style style;  // carries from one line to the next, as the capture writes it
    int row = 0, column = 0;
    // Stops at the last row, so further lines of the capture are ignored.
    for (std::size_t i = 0; i < capture.size() && row < rows;) {
        const unsigned char b = static_cast<unsigned char>(capture[i]);
        if (b == '\n') {
            ++row;
            column = 0;
            ++i;
        } else if (b == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t j = i + 2;
            std::vector<int> parameters;
            // -1 means that no digit has been read since the last separator, which tells an empty
            // parameter from a written 0.
            int value = -1;
            while (j < capture.size() && ((capture[j] >= '0' && capture[j] <= '9') || capture[j] == ';' || capture[j] == ':')) {
                if (capture[j] == ';' || capture[j] == ':') {
                    parameters.push_back(value < 0 ? 0 : value);
                    value = -1;
                } else {
                    value = (value < 0 ? 0 : value) * 10 + (capture[j] - '0');
                }
                ++j;
            }
            // Adds the last number, which no separator follows. "31;" gives 31 and 0, while no
            // parameters at all leave the list empty.
            if (value >= 0 || !parameters.empty()) parameters.push_back(value < 0 ? 0 : value);
            // Sequences with another final letter are skipped without effect.
            if (j < capture.size() && capture[j] == 'm') apply_sgr(parameters, style);
            i = j + 1;
        } else {
            // A character cut off by the end of the capture takes just the bytes that are there.
            const std::size_t length = std::min(utf8_length(b), capture.size() - i);
            if (column < columns) grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {capture.substr(i, length), style};
            // Counts on past the last column, so the excess is dropped and does not wrap into the
            // next row.
            ++column;
            i += length;
        }
    }
    std::string out;
    auto block = [&](const char* heading, auto cell_text) {
        out += heading;
        out += '\n';
        for (const auto& line : grid) {
            for (const Cell& cell : line) out += cell_text(cell);
            out += '\n';
        }
    };
    block("text", [](const Cell& c) { return c.text; });
    block("foreground", [](const Cell& c) { return std::string(1, colour_digit(c.style.fg)); });
    block("background", [](const Cell& c) { return std::string(1, colour_digit(c.style.bg)); });
    block("attributes", [](const Cell& c) { return std::string(1, attribute_digit(c.style.attributes)); });
    return out;
}

}  // namespace test
