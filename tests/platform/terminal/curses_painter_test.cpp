// The painter's bytes played on a small model of a terminal (cursor moves,
// colours, erasing with or without the colour set, automatic margins):
// for every terminal of the table and every screen, a full repaint and a
// change from one screen to another leave each cell looking as the PC
// shows it, exactly as a painter that may not erase leaves it; and erasing
// costs fewer bytes where there are blanks to erase.
#include "platform/terminal/curses_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using pc::terminal::CursesPainter;

// One cell as the model remembers it, and also the pen that glyphs are printed with. Colour -1 is
// the terminal's default and is distinct from colour 0, black.
struct ModelCell {
    std::string glyph = " ";
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
};

// Just enough of an xterm: CSI H G d J K X m, ?7h/l, backspace, ESC ( x,
// UTF-8 text, automatic margins with or without the late wrap.
class ModelTerminal {
public:
    ModelTerminal(int columns, int rows, bool erases_in_colour, bool late_wrap)
        : columns_(columns), rows_(rows), bce_(erases_in_colour), xenl_(late_wrap),
          cells_(static_cast<std::size_t>(columns * rows)) {}

    const ModelCell& at(int row, int col) const { return cells_[static_cast<std::size_t>(row * columns_ + col)]; }
    int scrolled() const { return scrolled_; }

    // Splits the bytes into character-set escapes, CSI sequences, backspaces and glyphs. Nothing
    // unfinished is carried over to the next call, so each call must hold whole sequences and
    // whole UTF-8 characters. Other control bytes are not interpreted and would land in a cell as
    // a glyph.
    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '(') {
                i += 3;  // a character set: the model has one
            } else if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                // The final byte is the first one from 0x40 to 0x7E, and the parameters stand
                // before it: in ESC [ 13;41 H they are "13;41" and the final byte is H.
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
                csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
            } else if (c == '\b') {
                // While a wrap is pending the cursor still stands in the last column, so on 80
                // columns a backspace goes from 79 to 78 and the wrap is forgotten.
                pending_ = false;
                if (col_ > 0) --col_;
                ++i;
            } else {
                // The lead byte tells the length of a UTF-8 character: 0xE2, which begins the
                // box-drawing characters, gives 3.
                const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                print(bytes.substr(i, len));
                i += len;
            }
        }
    }

private:
    ModelCell& cell(int row, int col) { return cells_[static_cast<std::size_t>(row * columns_ + col)]; }

    // An erased cell is a blank without attributes. With bce it takes the pen's background,
    // otherwise the default one. Reverse video is not carried over, so erasing cannot produce a
    // reversed blank.
    ModelCell erased() const {
        ModelCell e;
        if (bce_) e.bg = pen_.bg;
        return e;
    }

    void print(const std::string& glyph) {
        if (pending_) {
            pending_ = false;
            next_row();
        }
        ModelCell& c = cell(row_, col_);
        // This copies the pen's blank glyph along with its colours and attributes, so the glyph
        // has to be set afterwards.
        c = pen_;
        c.glyph = glyph;
        // With margins off the cursor stays in the last column, and the next glyph would overwrite
        // the same cell. With them on, the wrap waits for the next glyph (late wrap) or happens at
        // once, which in the bottom-right cell counts as a scroll.
        if (col_ + 1 < columns_) {
            ++col_;
        } else if (margins_) {
            if (xenl_) pending_ = true;
            else next_row();
        }
    }

    // On the bottom row the model only counts the scroll and leaves the cells where they are;
    // expect_same_screen fails on a count other than 0.
    void next_row() {
        col_ = 0;
        if (row_ + 1 < rows_) ++row_;
        else ++scrolled_;
    }

    // Splits at semicolons, an empty field counting as 0: "13;41" gives {13, 41} and ";5" gives
    // {0, 5}. The loop also runs when at equals the size, so an empty string still gives {0},
    // which makes ESC [ m a reset.
    static std::vector<int> numbers(const std::string& params) {
        std::vector<int> out;
        std::size_t at = 0;
        while (at <= params.size()) {
            std::size_t semi = params.find(';', at);
            if (semi == std::string::npos) semi = params.size();
            out.push_back(semi > at ? std::stoi(params.substr(at, semi - at)) : 0);
            at = semi + 1;
        }
        return out;
    }

    // Carries out one sequence on the cursor, the cells or the pen. An unknown final byte fails
    // the test, so the painter cannot come to rely on an operation the model lacks; private modes
    // other than ?7 are ignored.
    void csi(const std::string& params, char final) {
        if (!params.empty() && params[0] == '?') {
            if (params == "?7") margins_ = final == 'h';
            return;
        }
        const std::vector<int> n = numbers(params);
        const int first = n.empty() ? 0 : n[0];
        // Positions and counts become 1 when missing or 0. J and K look at the raw value instead,
        // where 0 means from the cursor to the end.
        const int one = first > 0 ? first : 1;
        // A colour change keeps a pending wrap, and the other sequences that get this far cancel
        // it. Private modes have already returned and leave it as it was.
        pending_ = pending_ && final == 'm';
        switch (final) {
        case 'H':
            // The sequence counts from 1 and the model from 0: "13;41" goes to row 12, column 40,
            // and a bare ESC [ H goes to 0,0.
            row_ = one - 1;
            col_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
            break;
        case 'G': col_ = one - 1; break;
        case 'd': row_ = one - 1; break;
        case 'J':
            ASSERT_TRUE(first == 2 || first == 0) << "ED " << first;
            for (int at = first == 2 ? 0 : row_ * columns_ + col_; at < rows_ * columns_; ++at)
                cells_[static_cast<std::size_t>(at)] = erased();
            break;
        case 'K':
            ASSERT_EQ(first, 0);
            for (int c = col_; c < columns_; ++c) cell(row_, c) = erased();
            break;
        case 'X':
            // Stops at the right edge and leaves the cursor in place: 10 cells asked for at column
            // 75 of 80 erase 75 to 79.
            for (int c = col_; c < col_ + one && c < columns_; ++c) cell(row_, c) = erased();
            break;
        case 'm': sgr(n); break;
        default: ADD_FAILURE() << "unexpected CSI " << params << final;
        }
    }

    // Applies the parameters in order to the pen; cells already printed keep their look. The
    // bright ranges map to 8 to 15, so 94 sets foreground 12.
    void sgr(const std::vector<int>& n) {
        for (std::size_t i = 0; i < n.size(); ++i) {
            const int p = n[i];
            if (p == 0) pen_ = ModelCell{};
            else if (p == 1) pen_.bold = true;
            else if (p == 5) pen_.blink = true;
            else if (p == 7) pen_.reverse = true;
            else if (p >= 30 && p <= 37) pen_.fg = p - 30;
            else if (p >= 90 && p <= 97) pen_.fg = p - 90 + 8;
            else if (p == 39) pen_.fg = -1;
            else if (p >= 40 && p <= 47) pen_.bg = p - 40;
            else if (p >= 100 && p <= 107) pen_.bg = p - 100 + 8;
            else if (p == 49) pen_.bg = -1;
            else if ((p == 38 || p == 48) && i + 2 < n.size()) {
                (p == 38 ? pen_.fg : pen_.bg) = n[i + 2];
                // 38;5;n and 48;5;n take three parameters; skipping the last two keeps the 5 from
                // being read as blinking.
                i += 2;
            } else ADD_FAILURE() << "unexpected SGR " << p;
        }
    }

    int columns_, rows_;
    bool bce_, xenl_;
    bool margins_ = true;
    std::vector<ModelCell> cells_;
    ModelCell pen_;
    int row_ = 0, col_ = 0;
    bool pending_ = false;
    int scrolled_ = 0;
};

// xterm-256color's strings (infocmp -1 xterm-256color), erasing as named.
CursesPainter::Capabilities xterm(bool bce, bool el, bool ech, bool late_wrap = true) {
    CursesPainter::Capabilities c;
    c.cup = "\033[%i%p1%d;%p2%dH";
    c.hpa = "\033[%i%p1%dG";
    c.vpa = "\033[%i%p1%dd";
    c.home = "\033[H";
    c.cub1 = "\b";
    c.clear = "\033[H\033[2J";
    // The reset begins with a character-set escape, ESC ( B, which feed skips as three bytes.
    c.sgr0 = "\033(B\033[m";
    c.op = "\033[39;49m";
    // setaf and setab choose one of three forms by the colour's number: foreground 4 gives 34, 12
    // gives 94 and 123 gives 38;5;123. sgr turns each back into the same number.
    c.setaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.bold = "\033[1m";
    c.blink = "\033[5m";
    c.rev = "\033[7m";
    c.smam = "\033[?7h";
    c.rmam = "\033[?7l";
    if (el) c.el = "\033[K";
    if (ech) c.ech = "\033[%p1%dX";
    c.auto_margins = true;
    c.late_wrap = late_wrap;
    c.erases_in_colour = bce;
    return c;
}

struct Terminal {
    const char* name;
    CursesPainter::Capabilities caps;
    pc::ColourDepth depth;
};

// A painter of caps on a model terminal of 80 x 25.
struct Painted {
    // Feeds the painter's output to the model and keeps the bytes for counting. The painter is
    // declared last, so bytes and model exist before it is built and outlive it. Its writer
    // captures this, so a Painted must stay where it was constructed.
    Painted(const CursesPainter::Capabilities& caps, pc::ColourDepth depth)
        : model(pc::kCols, pc::kRows, caps.erases_in_colour, caps.late_wrap),
          painter(caps, {[this](const std::string& b) { bytes += b; model.feed(b); }, [](int) {}}, depth, false,
                  pc::kCols, pc::kRows) {}
    std::string bytes;
    ModelTerminal model;
    CursesPainter painter;
};

// What a player sees of a cell: its glyph and background, and of a glyph
// that shows, its colour and attributes.
std::string look(const ModelCell& c) {
    // A plain blank's foreground cannot be seen and is left out, so an erased blank equals one
    // written with another foreground. Under reverse video the foreground fills the cell and does
    // count. Backgrounds are compared by number, so default (-1) and black (0) differ.
    std::string s = c.glyph + " bg" + std::to_string(c.bg) + (c.reverse ? " rev" : "");
    if (c.glyph != " " || c.reverse)
        s += " fg" + std::to_string(c.fg) + (c.bold ? " bold" : "") + (c.blink ? " blink" : "");
    return s;
}

void expect_same_screen(const ModelTerminal& got, const ModelTerminal& want, const std::string& what) {
    // Every cell is compared but at most five are reported, since one misplaced run can make
    // hundreds differ.
    int wrong = 0;
    for (int row = 0; row < pc::kRows; ++row)
        for (int col = 0; col < pc::kCols; ++col)
            if (look(got.at(row, col)) != look(want.at(row, col)) && ++wrong <= 5)
                ADD_FAILURE() << what << ": cell " << row << "," << col << " is " << look(got.at(row, col))
                              << ", not " << look(want.at(row, col));
    EXPECT_EQ(got.scrolled(), 0) << what;
}

// A cell is two bytes, the character and then its attribute, with the background in the high four
// bits and the foreground in the low four: 0x1E is yellow on blue.
void put(pc::ScreenCells& s, int row, int col, std::uint8_t ch, std::uint8_t attr) {
    s[pc::cell_offset(row, col)] = ch;
    s[pc::cell_offset(row, col) + 1] = attr;
}

// The game's board as it stands: a green frame, black inside, a blue board
// with numbers, lines of text, a top row of menu items.
pc::ScreenCells board_like() {
    pc::ScreenCells s{};
    for (int row = 0; row < pc::kRows; ++row)
        for (int col = 0; col < pc::kCols; ++col) {
            const bool frame = row == 0 || col == 0 || col == pc::kCols - 1;
            put(s, row, col, ' ', frame ? 0x2E : 0x07);
        }
    const std::string menu = "HELP F1  SAVE GAME F4   NEW GAME F2";
    for (std::size_t i = 0; i < menu.size(); ++i) put(s, 1, 1 + static_cast<int>(i), menu[i], 0x1E);
    // On rows 7, 9, 11 and 13, columns 27, 35, 43 and 51 hold digits, and two blue columns
    // separate the black stretches around them. Blanks therefore come in short runs here, beside
    // the long runs of the rows between.
    for (int row = 6; row < 15; ++row)
        for (int col = 20; col < 52; ++col)
            put(s, row, col, (row % 2 == 1 && col % 8 == 3) ? static_cast<std::uint8_t>('1' + col % 9) : ' ',
                (row % 2 == 1 && col % 8 > 1) ? 0x07 : 0x1E);
    const std::string text = "PRESS THE ARROW KEY";
    for (std::size_t i = 0; i < text.size(); ++i) put(s, 20, 27 + static_cast<int>(i), text[i], 0x07);
    put(s, pc::kRows - 1, pc::kCols - 1, 'z', 0x4F);  // the bottom-right cell, written
    return s;
}

// Cells of every kind, pseudo-randomly: blanks (a space, NUL, a glyph in
// its background's colour) and letters, in all colours, some blinking.
pc::ScreenCells mixed(std::uint32_t seed) {
    pc::ScreenCells s{};
    std::uint32_t x = seed;
    // A linear congruential generator. Unsigned arithmetic wraps at 2^32, so a seed gives the same
    // screen on every run and a failure can be repeated.
    const auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    for (int row = 0; row < pc::kRows; ++row) {
        std::uint8_t attr = 0x07;
        for (int col = 0; col < pc::kCols; ++col) {
            if (next() % 6 == 0) attr = static_cast<std::uint8_t>(next() >> 8);  // runs of one colour
            // Of the eight kinds, 0 to 3 are spaces, 4 is NUL, 5 is a letter hidden in its
            // background, and 6 and 7 are letters in the run's own colours.
            const std::uint32_t kind = (next() >> 12) % 8;
            std::uint8_t ch = kind < 4 ? ' ' : kind == 4 ? 0 : static_cast<std::uint8_t>('a' + (next() >> 16) % 26);
            std::uint8_t a = attr;
            // The background's three colour bits become the foreground, without the blink bit:
            // 0x9E becomes 0x91, blue on blue and blinking.
            if (kind == 5) a = static_cast<std::uint8_t>((attr & 0xF0) | ((attr >> 4) & 7));  // invisible glyph
            put(s, row, col, ch, a);
        }
    }
    return s;
}

pc::ScreenCells one_colour(std::uint8_t attr) {
    pc::ScreenCells s{};
    for (int at = 0; at < pc::kScreenBytes; at += 2) {
        s[at] = ' ';
        s[at + 1] = attr;
    }
    // One letter breaks the long run of blanks. With attribute 0x00 it is black on black, so a
    // cell with a letter in it must still look blank.
    put(s, 12, 40, 'x', attr);
    return s;
}

struct Screen {
    const char* name;
    pc::ScreenCells cells;
};

// The model takes only bce and the late wrap from the capabilities; the colour depth goes to the
// painter alone.
std::vector<Terminal> terminals() {
    return {
        {"xterm (bce, el, ech)", xterm(true, true, true), pc::ColourDepth::Sixteen},
        {"erasing only to the default background", xterm(false, true, true), pc::ColourDepth::Sixteen},
        {"bce with el alone", xterm(true, true, false), pc::ColourDepth::Sixteen},
        {"bce, eight colours", xterm(true, true, true), pc::ColourDepth::Eight},
        {"no colours (reverse video)", xterm(false, true, true), pc::ColourDepth::Mono},
        {"wrapping at once (no late wrap)", xterm(true, true, true, false), pc::ColourDepth::Sixteen},
    };
}

std::vector<Screen> screens() {
    return {{"blank", pc::blank_cells()},   {"board", board_like()},          {"mixed 1", mixed(1)},
            {"mixed 2", mixed(2)},          {"all blue", one_colour(0x1F)},   {"all black", one_colour(0x00)}};
}

// The reference for a terminal: the same one told it cannot erase.
CursesPainter::Capabilities without_erase(CursesPainter::Capabilities caps) {
    // With both strings empty the painter has only characters to write single blanks with. Painted
    // passes the cleared flag to the model too, so there even the full clear erases to the default
    // background.
    caps.el.clear();
    caps.ech.clear();
    caps.erases_in_colour = false;
    return caps;
}

// Runs every ordered pair of screens, a screen with itself included: 36 pairs on each of 6
// terminals. The reference keeps the terminal's depth and wrapping, so what is compared is the
// effect of erasing.
TEST(CursesPainter, EveryScreenLooksAsWrittenCellByCellOnEveryTerminal) {
    const pc::Cursor hidden{0, 0, pc::CursorShape::Hidden};
    for (const Terminal& t : terminals()) {
        const CursesPainter::Capabilities plain = without_erase(t.caps);
        for (const Screen& from : screens())
            for (const Screen& to : screens()) {
                const std::string what = std::string(t.name) + ", " + from.name + " then " + to.name;
                Painted erasing(t.caps, t.depth), writing(plain, t.depth);
                for (Painted* p : {&erasing, &writing}) {
                    p->painter.paint(from.cells, hidden);  // a full repaint
                    p->painter.paint(to.cells, hidden);    // the changes
                }
                expect_same_screen(erasing.model, writing.model, what);
            }
    }
}

TEST(CursesPainter, AFullRepaintAfterAResizeLooksAsWritten) {
    const pc::Cursor hidden{0, 0, pc::CursorShape::Hidden};
    for (const Terminal& t : terminals()) {
        Painted erasing(t.caps, t.depth), writing(without_erase(t.caps), t.depth);
        for (Painted* p : {&erasing, &writing}) {
            p->painter.paint(mixed(7), hidden);
            // The size is the same as before, but the model still shows mixed(7), so remains of it
            // that only one of the painters overwrites appear as differences.
            p->painter.invalidate(pc::kCols, pc::kRows);  // what a resize does
            p->painter.paint(board_like(), hidden);
        }
        expect_same_screen(erasing.model, writing.model, t.name);
    }
}

// Terminals that move the cursor in fewer ways than xterm: each change must
// land on the cells it is for, as on a terminal that moves only by cup.
TEST(CursesPainter, EveryWayOfMovingTheCursorLandsOnTheCellsMeant) {
    // Erasing is removed from every variant, so only cursor movement can make a screen differ from
    // the reference. cup is kept throughout: it is the one move left when all four flags are
    // false.
    const auto moving = [](bool hpa, bool vpa, bool cub1, bool home) {
        CursesPainter::Capabilities caps = without_erase(xterm(true, true, true));
        if (!hpa) caps.hpa.clear();
        if (!vpa) caps.vpa.clear();
        if (!cub1) caps.cub1.clear();
        if (!home) caps.home.clear();
        return caps;
    };
    const struct {
        const char* name;
        CursesPainter::Capabilities caps;
    } cases[] = {
        {"every way (xterm)", moving(true, true, true, true)},
        {"cup, cub1 and home, as a VT100", moving(false, false, true, true)},
        {"to a column but not to a row", moving(true, false, true, true)},
        {"to a row but not to a column", moving(false, true, true, false)},
        {"no backspace", moving(true, true, false, true)},
    };
    const pc::Cursor hidden{0, 0, pc::CursorShape::Hidden};
    for (const auto& c : cases)
        for (const Screen& from : screens())
            for (const Screen& to : screens()) {
                Painted moved(c.caps, pc::ColourDepth::Sixteen), by_cup(moving(false, false, false, false), pc::ColourDepth::Sixteen);
                for (Painted* p : {&moved, &by_cup}) {
                    p->painter.paint(from.cells, hidden);
                    p->painter.paint(to.cells, hidden);
                }
                expect_same_screen(moved.model, by_cup.model, std::string(c.name) + ", " + from.name + " then " + to.name);
            }
}

struct CostCase {
    const char* what;
    CursesPainter::Capabilities caps;
    bool fewer;  // erasing makes the full repaint of the board shorter
};

TEST(CursesPainter, ErasingShortensAFullRepaintOnlyWhereItCan) {
    const pc::Cursor hidden{0, 0, pc::CursorShape::Hidden};
    const CostCase cases[] = {
        {"bce with el and ech", xterm(true, true, true), true},
        {"bce with el alone", xterm(true, true, false), true},
        // Every blank of the board has a colour, which this terminal erases to its default.
        {"no bce", xterm(false, true, true), false},
    };
    // Differs from the "no bce" case only in lacking el and ech, so equal sizes there show that
    // having those strings costs nothing.
    CursesPainter::Capabilities none = xterm(false, false, false);
    Painted writing(none, pc::ColourDepth::Sixteen);
    writing.painter.paint(board_like(), hidden);
    for (const CostCase& c : cases) {
        Painted erasing(c.caps, pc::ColourDepth::Sixteen);
        erasing.painter.paint(board_like(), hidden);
        // Fewer means less than half: against 4000 bytes written, 1999 would pass and 2000 would
        // not.
        if (c.fewer) EXPECT_LT(erasing.bytes.size() * 2, writing.bytes.size()) << c.what;
        else EXPECT_EQ(erasing.bytes.size(), writing.bytes.size()) << c.what;
    }
}

TEST(CursesPainter, ATerminalLargerThanThePcIsClearedToItsDefaultBackground) {
    // Clearing in a colour would colour the cells beyond the PC's 80 x 25.
    const pc::Cursor hidden{0, 0, pc::CursorShape::Hidden};
    const CursesPainter::Capabilities caps = xterm(true, true, true);
    // Model and painter both have 100 x 30, which leaves 20 columns and 5 rows outside the PC's
    // screen. With bce, a full clear with a blue pen would colour them, and so would an el on a PC
    // row, since it erases up to column 99.
    ModelTerminal model(100, 30, true, true);
    CursesPainter painter(caps, {[&model](const std::string& b) { model.feed(b); }, [](int) {}},
                          pc::ColourDepth::Sixteen, false, 100, 30);
    painter.paint(one_colour(0x1F), hidden);
    EXPECT_EQ(model.at(12, 40).glyph, "x");
    // Attribute 0x1F has PC background 1, which is blue; the terminal numbers blue 4.
    EXPECT_EQ(model.at(0, 79).bg, 4) << "the PC's last column is blue";
    EXPECT_EQ(model.at(0, 80).bg, -1) << "beyond the PC's screen";
    EXPECT_EQ(model.at(25, 0).bg, -1) << "below the PC's screen";
}

}  // namespace
