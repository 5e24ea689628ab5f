// Direct writes into text screen memory: cells, strings, runs, fills, outlines.
#include <algorithm>
#include <cstddef>

#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tools/tools.h"

std::uint8_t make_attr(int bg_color, int fg_color, int blink) {
    auto attr = static_cast<std::uint8_t>((bg_color * 16 + fg_color) & 0xFF);
    if (blink) attr |= 0x80;
    return attr;
}

namespace {

// One cell straight into screen memory; a byte outside the 4000 is dropped.
// The cells are fetched once by each caller, not once a byte.
inline void put_cell(pc::ScreenCells& cells, int offset, char ch, std::uint8_t attr) {
    if (offset >= 0 && offset < pc::kScreenBytes) cells[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(ch);
    if (offset + 1 >= 0 && offset + 1 < pc::kScreenBytes) cells[static_cast<std::size_t>(offset) + 1] = attr;
}

// Count cells from offset on, step bytes apart (a row: 2, a column: 160),
// each set to ch in attr; the cells outside the 4000 bytes are dropped. The
// range that falls inside is worked out once, so the loop checks nothing.
void put_cells(long long offset, long long step, int count, char ch, std::uint8_t attr) {
    if (count <= 0) return;
    long long first = 0, last = count;  // the cells k in [first, last) are on the screen
    if (offset < 0) first = (-offset + step - 1) / step;
    if (offset + (last - 1) * step >= pc::kScreenBytes) last = std::max(0LL, (pc::kScreenBytes - 1 - offset) / step + 1);
    if (first >= last) return;
    std::uint8_t* cell = pc::screen().cells.data() + offset + first * step;
    for (long long k = first; k < last; ++k, cell += step) {
        cell[0] = static_cast<std::uint8_t>(ch);
        cell[1] = attr;
    }
}

}  // namespace

int write2vdu(int row, int col, char ch, int bg_color, int fg_color, int blink) {
    // No range check: columns past 79 reach the next row.
    put_cell(pc::screen().cells, pc::cell_offset(row, col), ch, make_attr(bg_color, fg_color, blink));
    return 0;
}

void print2vdu(int row, int col, const char* string, int bg_color, int fg_color, int blink) {
    pc::ScreenCells& cells = pc::screen().cells;
    const std::uint8_t attr = make_attr(bg_color, fg_color, blink);
    int r = row, c = col;
    for (const char* p = string; *p && c < 80; ++p) {
        // The text starts one column right of col and wraps after column 78.
        if (++c == 79) {
            c = 0;
            ++r;
        }
        put_cell(cells, pc::cell_offset(r, c), *p, attr);
    }
}

void hskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink) {
    put_cells(pc::cell_offset(row, column), 2, no, symb, make_attr(bg_color, fg_color, blink));
}

void vskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink) {
    put_cells(pc::cell_offset(row, column), pc::kCols * 2, no, symb, make_attr(bg_color, fg_color, blink));
}

void fillcolor(int top_row, int left_column, int bottom_row, int right_column, char symb,
               int bg_color, int fg_color, int blink) {
    for (int r = top_row; r <= bottom_row; ++r)
        hskin(r, left_column, symb, right_column - left_column, bg_color, fg_color, blink);
}

void draw_box(int trow, int tcolumn, int brow, int bcolumn, char symb, int bg_color,
              int fg_color, int blink) {
    hskin(trow, tcolumn, symb, bcolumn - tcolumn, bg_color, fg_color, blink);
    vskin(trow, tcolumn, symb, brow - trow + 1, bg_color, fg_color, blink);
    vskin(trow, bcolumn, symb, brow - trow + 1, bg_color, fg_color, blink);
    hskin(brow, tcolumn, symb, bcolumn - tcolumn, bg_color, fg_color, blink);
}

int group_box(int row, int column, int end_row, int end_column, char horiz, char vert,
              int bgcolor, int fgcolor, int blink) {
    const int hlen = end_column - column;
    const int vlen = end_row - row;
    pc::printf("\n\nR:%d,C:%d,ER: %d,EC:%d,hlen:%d,vlen:%d", row, column, end_row, end_column,
               hlen, vlen);
    // Horizontal edges take the corners; the vertical edges fill the rows between.
    hskin(row, column, horiz, hlen + 1, bgcolor, fgcolor, blink);
    hskin(end_row, column, horiz, hlen + 1, bgcolor, fgcolor, blink);
    vskin(row + 1, column, vert, vlen - 1, bgcolor, fgcolor, blink);
    vskin(row + 1, end_column, vert, vlen - 1, bgcolor, fgcolor, blink);
    return 0;
}
