// Direct writes into text screen memory: cells, strings, runs, fills, outlines.
#include <cstddef>

#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tools/tools.h"

std::uint8_t make_attr(int bg_color, int fg_color, int blink) {
    auto attr = static_cast<std::uint8_t>((bg_color * 16 + fg_color) & 0xFF);
    if (blink) attr |= 0x80;
    return attr;
}

int write2vdu(int row, int col, char ch, int bg_color, int fg_color, int blink) {
    const int offset = pc::cell_offset(row, col);  // no range check: columns past 79 reach the next row
    pc::poke_video(offset, static_cast<std::uint8_t>(ch));
    pc::poke_video(offset + 1, make_attr(bg_color, fg_color, blink));
    return 0;
}

void print2vdu(int row, int col, const char* string, int bg_color, int fg_color, int blink) {
    int r = row, c = col;
    for (const char* p = string; *p && c < 80; ++p) {
        // The text starts one column right of col and wraps after column 78.
        if (++c == 79) {
            c = 0;
            ++r;
        }
        write2vdu(r, c, *p, bg_color, fg_color, blink);
    }
}

void hskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink) {
    for (int k = 0; k < no; ++k) write2vdu(row, column + k, symb, bg_color, fg_color, blink);
}

void vskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink) {
    for (int k = 0; k < no; ++k) write2vdu(row + k, column, symb, bg_color, fg_color, blink);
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
