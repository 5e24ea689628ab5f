// Console text output at the text cursor, inside the console's text window.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/graphics/console_text.h"
#include "platform/video/screen_memory.h"

namespace pc {
namespace {

// The window in 0-based inclusive screen coordinates.
struct Bounds {
    int top, left, bottom, right;
};
Bounds bounds() {
    const TextWindow& w = screen().window;
    return {w.top - 1, w.left - 1, w.bottom - 1, w.right - 1};
}

void line_feed() {
    Bounds b = bounds();
    Cursor& c = screen().cursor;
    if (c.row >= b.bottom) {
        scroll_window(b.top, b.left, b.bottom, b.right, 1, true, screen().text_attr);
        c.row = b.bottom;
    } else {
        ++c.row;
    }
}

// Writes one character at the cursor and advances it. With_colour also
// stores the console's text colour in the cell.
void put(unsigned char ch, bool with_colour, bool newline_returns) {
    Screen& s = screen();
    Cursor& c = s.cursor;
    Bounds b = bounds();
    // A cursor moved outside the window (through the BIOS) starts at its edge.
    if (c.row < b.top || c.row > b.bottom) c.row = c.row < b.top ? b.top : b.bottom;
    if (c.col < b.left || c.col > b.right) c.col = b.left;
    switch (ch) {
    case '\n':
        if (newline_returns) c.col = b.left;
        line_feed();
        return;
    case '\r':
        c.col = b.left;
        return;
    case '\t':
        do put(' ', with_colour, newline_returns);
        while ((screen().cursor.col - bounds().left) % 8 != 0);
        return;
    case '\b':
        if (c.col > b.left) {
            --c.col;
        } else if (c.row > b.top) {
            --c.row;
            c.col = b.right;
        }
        return;
    case '\a':
        return;
    default:
        break;
    }
    int off = cell_offset(c.row, c.col);
    s.cells[off] = ch;
    if (with_colour) s.cells[off + 1] = s.text_attr;
    draw_console_cell(c.row, c.col, ch, s.cells[off + 1]);
    if (++c.col > b.right) {
        c.col = b.left;
        line_feed();
    }
}

std::string format(const char* fmt, va_list args) {
    // Most console text is a number or a line: formatted once, on the
    // stack; only a longer text is measured first and formatted again.
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    if (n < static_cast<int>(sizeof small)) return std::string(small, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace

void putch_plain(char ch) { put(static_cast<unsigned char>(ch), false, true); }

void cputs_plain(const char* text) {
    for (const char* p = text; *p; ++p) putch_plain(*p);
}

int printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    for (char ch : text) putch_plain(ch);
    return static_cast<int>(text.size());
}

int puts(const char* text) {
    cputs_plain(text);
    putch_plain('\n');
    return 0;
}

int cprintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    for (char ch : text) put(static_cast<unsigned char>(ch), true, false);
    return static_cast<int>(text.size());
}

void window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > kCols || bottom > kRows || left > right || top > bottom)
        return;
    screen().window = {left, top, right, bottom};
    screen().cursor.row = top - 1;
    screen().cursor.col = left - 1;
}

void clrscr() {
    Bounds b = bounds();
    scroll_window(b.top, b.left, b.bottom, b.right, 0, true, screen().text_attr);
    screen().cursor.row = b.top;
    screen().cursor.col = b.left;
}

void gotoxy(int x, int y) {
    Bounds b = bounds();
    int r = b.top + y - 1, c = b.left + x - 1;
    if (y < 1 || x < 1 || r > b.bottom || c > b.right) return;
    screen().cursor.row = r;
    screen().cursor.col = c;
}

int wherex() { return screen().cursor.col - bounds().left + 1; }
int wherey() { return screen().cursor.row - bounds().top + 1; }

void textbackground(int color) {
    std::uint8_t& a = screen().text_attr;
    a = static_cast<std::uint8_t>((a & 0x8F) | ((color & 0x07) << 4));
}

void textcolor(int color) {
    std::uint8_t& a = screen().text_attr;
    a = static_cast<std::uint8_t>((a & 0x70) | (color & 0x8F));
}

void textattr(int attr) { screen().text_attr = static_cast<std::uint8_t>(attr); }

void _setcursortype(int shape) {
    if (shape >= 0 && shape <= 2) screen().cursor.shape = static_cast<CursorShape>(shape);
}

void scroll_window(int top, int left, int bottom, int right, int lines, bool up,
                   std::uint8_t attr) {
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom > kRows - 1) bottom = kRows - 1;
    if (right > kCols - 1) right = kCols - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    ScreenCells& cells = screen().cells;
    const std::size_t span = static_cast<std::size_t>(right - left + 1) * 2;
    // Walk away from the side the rows move towards, so no row is read after
    // it has been overwritten.
    for (int i = 0; i < height; ++i) {
        const int r = up ? top + i : bottom - i;
        const int from = up ? r + lines : r - lines;
        std::uint8_t* dst = &cells[static_cast<std::size_t>(cell_offset(r, left))];
        if (up ? from <= bottom : from >= top) {
            std::memmove(dst, &cells[static_cast<std::size_t>(cell_offset(from, left))], span);
        } else {
            for (std::size_t k = 0; k < span; k += 2) {
                dst[k] = ' ';
                dst[k + 1] = attr;
            }
        }
    }
}

}  // namespace pc
