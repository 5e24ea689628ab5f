// Console text output at the text cursor, inside the console's text window.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/graphics/console_text.h"
#include "platform/graphics/raster.h"
#include "platform/hot_path.h"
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

// A row of the screen's width of blank cells in colour attr: made four cells
// at a time, the cell's two bytes repeated in a 64-bit word (whatever the
// byte order).
using BlankRow = std::array<std::uint64_t, kCols / 4>;
BlankRow blank_row(std::uint8_t attr) {
    const std::uint8_t cell[2] = {' ', attr};
    std::uint16_t cell_bytes;
    std::memcpy(&cell_bytes, cell, sizeof cell_bytes);
    BlankRow blank;
    blank.fill(cell_bytes * 0x0001000100010001ULL);
    return blank;
}

// Console output of one call (a character, a string, a formatted text):
// the screen, its window and whether the graphics screen is on are looked
// up once for all its characters, as writing them changes none of these.
//
// A line feed on the window's bottom row scrolls the window up one row.
// Within one call the rows are not moved for each of them: the window's
// rows are taken as a ring, each scroll after the call's first turns the
// ring by one row and blanks the row that comes free, and the rows are put
// back in their order when the call ends. Nothing can look at the screen
// during a call, so screen memory is then exactly what scrolling row by row
// makes, at the cost of one row's blanking a line instead of moving the
// whole window.
class ConsoleWriter {
public:
    // With_colour also stores the console's text colour in each cell.
    ConsoleWriter(bool with_colour, bool newline_returns)
        : s_(screen()), b_(bounds()), with_colour_(with_colour), newline_returns_(newline_returns),
          on_graphics_(raster::drawable()) {}
    ~ConsoleWriter() { put_rows_in_order(); }
    ConsoleWriter(const ConsoleWriter&) = delete;
    ConsoleWriter& operator=(const ConsoleWriter&) = delete;

    // Writes one character at the cursor and advances it.
    PC_HOT_PATH void put(unsigned char ch) {
        Cursor& c = s_.cursor;
        keep_in_window();
        switch (ch) {
        case '\n':
            if (newline_returns_) c.col = b_.left;
            line_feed();
            return;
        case '\r':
            c.col = b_.left;
            return;
        case '\t':
            // Spaces to the next multiple of 8 from the window's left edge,
            // or to the end of the row where it wraps.
            do write(' ');
            while ((c.col - b_.left) % 8 != 0);
            return;
        case '\b':
            if (c.col > b_.left) {
                --c.col;
            } else if (c.row > b_.top) {
                --c.row;
                c.col = b_.right;
            }
            return;
        case '\a':
            return;
        default:
            write(ch);
            return;
        }
    }

    PC_HOT_PATH void put(const char* text, std::size_t length) {
        if (on_graphics_) {
            // Each cell is also drawn on the graphics screen, one by one.
            for (std::size_t i = 0; i < length; ++i) put(static_cast<unsigned char>(text[i]));
            return;
        }
        // Stretches of printable characters and tabs go into the row
        // at once; the control characters one by one. Once inside the
        // window, the cursor stays there.
        keep_in_window();
        for (std::size_t i = 0; i < length;) {
            const auto ch = static_cast<unsigned char>(text[i]);
            if (ch == '\t') {
                const int to_stop = 8 - (s_.cursor.col - b_.left) % 8;
                write_row(nullptr, static_cast<std::size_t>(std::min(to_stop, room())));
                ++i;
            } else if (console_acts_on(ch)) {
                put(ch);
                ++i;
            } else {
                std::size_t n = 1;
                const std::size_t most = std::min(length - i, static_cast<std::size_t>(room()));
                while (n < most && !console_acts_on(static_cast<unsigned char>(text[i + n]))) ++n;
                write_row(text + i, n);
                i += n;
            }
        }
    }

private:
    // A cursor moved outside the window (through the BIOS) starts at its edge.
    void keep_in_window() {
        Cursor& c = s_.cursor;
        if (c.row < b_.top || c.row > b_.bottom) c.row = c.row < b_.top ? b_.top : b_.bottom;
        if (c.col < b_.left || c.col > b_.right) c.col = b_.left;
    }

    // Cells from the cursor to the window's right edge.
    int room() const { return b_.right - s_.cursor.col + 1; }

    // Stores n characters (spaces for none) from the cursor on, n at most
    // room(), as write() does one by one; the cursor wraps after the last
    // one when it reaches the window's edge.
    void write_row(const char* text, std::size_t n) {
        Cursor& c = s_.cursor;
        std::uint8_t* cell = &s_.cells[static_cast<std::size_t>(cell_offset(screen_row(c.row), c.col))];
        if (text) {
            for (std::size_t k = 0; k < n; ++k) cell[2 * k] = static_cast<std::uint8_t>(text[k]);
        } else {
            for (std::size_t k = 0; k < n; ++k) cell[2 * k] = ' ';
        }
        if (with_colour_)
            for (std::size_t k = 0; k < n; ++k) cell[2 * k + 1] = s_.text_attr;
        c.col += static_cast<int>(n);
        if (c.col > b_.right) {
            c.col = b_.left;
            line_feed();
        }
    }

    // Stores a printable character at the cursor (inside the window) and
    // advances it, wrapping at the window's right edge.
    void write(unsigned char ch) {
        Cursor& c = s_.cursor;
        const int off = cell_offset(screen_row(c.row), c.col);
        s_.cells[static_cast<std::size_t>(off)] = ch;
        if (with_colour_) s_.cells[static_cast<std::size_t>(off) + 1] = s_.text_attr;
        if (on_graphics_) draw_console_cell(c.row, c.col, ch, s_.cells[static_cast<std::size_t>(off) + 1]);
        if (++c.col > b_.right) {
            c.col = b_.left;
            line_feed();
        }
    }

    // The screen row that holds the window's row `row` while the ring is turned.
    int screen_row(int row) const {
        const int r = row + turned_;
        return r > b_.bottom ? r - height() : r;
    }

    void line_feed() {
        Cursor& c = s_.cursor;
        if (c.row < b_.bottom) {
            ++c.row;
            return;
        }
        c.row = b_.bottom;
        if (!scrolled_) {
            // A call's first scroll moves the rows (a character or a line a
            // call then costs what it always did); the next ones turn the ring.
            scroll_window(b_.top, b_.left, b_.bottom, b_.right, 1, true, s_.text_attr);
            scrolled_ = true;
            return;
        }
        // The window's top row leaves it; its screen row becomes the bottom
        // row, blank.
        const BlankRow blank = blank_row(s_.text_attr);
        std::memcpy(&s_.cells[static_cast<std::size_t>(cell_offset(screen_row(b_.top), b_.left))], blank.data(),
                    row_bytes());
        turned_ = turned_ + 1 == height() ? 0 : turned_ + 1;
    }

    // Moves the window's rows back to their own screen rows.
    PC_HOT_PATH void put_rows_in_order() {
        if (turned_ == 0) return;
        const std::size_t span = row_bytes();
        std::array<std::uint8_t, kScreenBytes> rows;
        for (int i = 0; i < height(); ++i)
            std::memcpy(&rows[static_cast<std::size_t>(i) * span],
                        &s_.cells[static_cast<std::size_t>(cell_offset(screen_row(b_.top + i), b_.left))], span);
        for (int i = 0; i < height(); ++i)
            std::memcpy(&s_.cells[static_cast<std::size_t>(cell_offset(b_.top + i, b_.left))],
                        &rows[static_cast<std::size_t>(i) * span], span);
        turned_ = 0;
    }

    int height() const { return b_.bottom - b_.top + 1; }
    // The bytes of one row of the window.
    std::size_t row_bytes() const { return static_cast<std::size_t>(b_.right - b_.left + 1) * 2; }

    Screen& s_;
    const Bounds b_;
    const bool with_colour_, newline_returns_, on_graphics_;
    int turned_ = 0;  // how far the window's rows are turned as a ring (0: in order)
    bool scrolled_ = false;  // the window scrolled in this call
};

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

// Literal text and plain %d conversions (the board's numbers and its lines)
// written straight to the console, without the C library's formatting,
// which costs more than the rest of the board's drawing. Gives the number
// of characters written, or -1, with nothing read from args and nothing
// written, for any other format.
int write_plain(ConsoleWriter& out, const char* fmt, va_list args) {
    for (const char* p = fmt; (p = std::strchr(p, '%')) != nullptr; p += 2)
        if (p[1] != 'd') return -1;
    std::size_t written = 0;
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            const std::size_t n = std::strcspn(p, "%");
            out.put(p, n);
            written += n;
            p += n;
            continue;
        }
        char digits[16];  // an int's sign and digits
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
        const auto n = static_cast<std::size_t>(r.ptr - digits);
        out.put(digits, n);
        written += n;
        p += 2;  // past the "%d"
    }
    return static_cast<int>(written);
}

// Formats and writes console text; gives the number of characters written.
int write_formatted(ConsoleWriter&& out, const char* fmt, va_list args) {
    va_list plain_args;
    va_copy(plain_args, args);
    const int plain = write_plain(out, fmt, plain_args);
    va_end(plain_args);
    if (plain >= 0) return plain;
    const std::string text = format(fmt, args);
    out.put(text.data(), text.size());
    return static_cast<int>(text.size());
}

}  // namespace

void putch_plain(char ch) { ConsoleWriter(false, true).put(static_cast<unsigned char>(ch)); }

PC_HOT_PATH void cputs_plain(const char* text) { ConsoleWriter(false, true).put(text, std::strlen(text)); }

int printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = write_formatted(ConsoleWriter(false, true), fmt, args);
    va_end(args);
    return n;
}

int puts(const char* text) {
    cputs_plain(text);
    putch_plain('\n');
    return 0;
}

int cprintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = write_formatted(ConsoleWriter(true, false), fmt, args);
    va_end(args);
    return n;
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

PC_HOT_PATH void gotoxy(int x, int y) {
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
    // One blank row, copied into each row cleared.
    const BlankRow blank = blank_row(attr);
    // Walk away from the side the rows move towards, so no row is read after
    // it has been overwritten.
    for (int i = 0; i < height; ++i) {
        const int r = up ? top + i : bottom - i;
        const int from = up ? r + lines : r - lines;
        std::uint8_t* dst = &cells[static_cast<std::size_t>(cell_offset(r, left))];
        if (up ? from <= bottom : from >= top) {
            std::memmove(dst, &cells[static_cast<std::size_t>(cell_offset(from, left))], span);
        } else {
            std::memcpy(dst, blank.data(), span);
        }
    }
}

}  // namespace pc
