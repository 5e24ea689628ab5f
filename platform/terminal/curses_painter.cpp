#include "platform/terminal/curses_painter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <curses.h>
#include <wchar.h>

#include "platform/video/cp437.h"

namespace pc::terminal {
namespace {

// Splits text into lines of at most width characters, breaking at spaces
// where it can.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    std::size_t start = 0;
    while (start < text.size()) {
        if (text.size() - start <= w) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t cut = text.rfind(' ', start + w);
        if (cut == std::string::npos || cut <= start) cut = start + w;
        lines.push_back(text.substr(start, cut - start));
        start = cut;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return lines;
}

}  // namespace

CursesPainter::CursesPainter(ColourDepth depth, int colour_pairs, bool unicode)
    : depth_(depth),
      pair_limit_(std::min(colour_pairs, 32767)),
      distinct_left_(depth == ColourDepth::Sixteen ? 16 * 8 - 8 : 8 * 8 - 8),
      unicode_(unicode) {
    for (int ch = 0; ch < 256; ++ch) {
        const auto code = static_cast<std::uint8_t>(ch);
        wchar_t glyph = static_cast<wchar_t>(cp437_to_unicode(code));
        // A glyph the locale does not give exactly one column would shift the row.
        if (wcwidth(glyph) != 1) glyph = static_cast<unsigned char>(cp437_fallback(code).ch);
        glyphs_[ch] = glyph;
    }
}

short CursesPainter::pair_for(int fg, int bg) {
    fg &= 15;
    bg &= 7;
    short& pair = pairs_[fg][bg];
    if (pair) return pair;
    // A foreground equal to its background is only drawn bold (a bright
    // colour on an 8-colour terminal); it gets a pair only when that leaves
    // enough for every other combination.
    const bool same = fg == bg;
    const int free = pair_limit_ - next_pair_;
    if (free > (same ? distinct_left_ : 0) &&
        init_pair(static_cast<short>(next_pair_), static_cast<short>(fg), static_cast<short>(bg)) == OK) {
        pair = static_cast<short>(next_pair_++);
        if (!same) --distinct_left_;
        return pair;
    }
    // Out of pairs: text that stays readable on the right background.
    if (same) return pair_for(bg == COLOR_WHITE ? COLOR_BLACK : COLOR_WHITE, bg);
    for (const auto& by_fg : pairs_)
        if (by_fg[bg]) return by_fg[bg];
    return 0;
}

void CursesPainter::draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const TextStyle s = text_style(attr, depth_);
    attr_t attrs = A_NORMAL;
    if (s.bold) attrs |= A_BOLD;
    if (s.blink) attrs |= A_BLINK;
    if (s.reverse) attrs |= A_REVERSE;
    short pair = 0;
    if (depth_ != ColourDepth::Mono) {
        // An invisible glyph is drawn as a blank: any foreground will do, so
        // take one that other cells use too and spare a colour pair.
        const int fg = s.invisible ? (s.bg == COLOR_WHITE ? COLOR_BLACK : COLOR_WHITE) : s.fg;
        pair = pair_for(fg, s.bg);
    }

    if (unicode_) {
        const wchar_t text[2] = {s.invisible ? L' ' : glyphs_[ch], L'\0'};
        cchar_t cell;
        setcchar(&cell, text, attrs, pair, nullptr);
        mvwadd_wch(stdscr, row, col, &cell);  // ERR at the bottom-right cell, yet it is stored
    } else {
        chtype glyph = ' ';
        if (!s.invisible) {
            const Cp437Fallback f = cp437_fallback(ch);
            glyph = f.line_drawing ? NCURSES_ACS(f.ch) : static_cast<unsigned char>(f.ch);
        }
        mvwaddch(stdscr, row, col, glyph | attrs | COLOR_PAIR(pair));
    }
}

void CursesPainter::show_cursor(int visibility) {
    if (visibility == cursor_visibility_) return;
    cursor_visibility_ = visibility;
    curs_set(visibility);
}

void CursesPainter::paint(const ScreenCells& cells, const Cursor& cursor) {
    if (!valid_) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const int at = cell_offset(row, col);
            if (valid_ && cells[at] == shown_[at] && cells[at + 1] == shown_[at + 1]) continue;
            draw_cell(row, col, cells[at], cells[at + 1]);
        }
    }
    shown_ = cells;
    valid_ = true;

    const int visibility = cursor.shape == CursorShape::Hidden ? 0 : cursor.shape == CursorShape::Solid ? 2 : 1;
    if (visibility == 0) {
        show_cursor(0);  // before the update, so that it does not travel across it
        leaveok(stdscr, TRUE);
    } else {
        leaveok(stdscr, FALSE);
        wmove(stdscr, std::clamp(cursor.row, 0, kRows - 1), std::clamp(cursor.col, 0, kCols - 1));
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (visibility != 0) show_cursor(visibility);
}

void CursesPainter::paint_notice(int columns, int rows) {
    werase(stdscr);
    clearok(curscr, TRUE);
    char size[96];
    std::snprintf(size, sizeof size, "This terminal has %d columns and %d rows.", columns, rows);
    const std::string paragraphs[] = {
        "This game needs a terminal of at least 80 columns and 25 rows.",
        size,
        "Make the terminal larger and the game goes on.",
    };
    int row = 0;
    for (const std::string& paragraph : paragraphs) {
        for (const std::string& line : wrap(paragraph, columns)) {
            if (row >= rows) break;
            mvwaddnstr(stdscr, row++, 0, line.c_str(), columns);
        }
        ++row;  // a blank line between paragraphs
    }
    show_cursor(0);
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    valid_ = false;
}

}  // namespace pc::terminal
