// The repaint benchmark's anchor: a plain ncurses program that shows the PC
// screen held in the file named by FIFTEEN_SCREEN_FILE (4000 bytes: each
// cell's code page 437 character and attribute) in its colours, and shows
// it again whole (clearok) when the terminal changes size. q ends it.
#include <curses.h>
#include <wchar.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/terminal/text_colours.h"
#include "platform/video/cp437.h"
#include "platform/video/text_cells.h"

namespace {

pc::ScreenCells cells{};
bool pair_made[1 + 16 * 8] = {};

void draw() {
    for (int row = 0; row < pc::kRows; ++row)
        for (int col = 0; col < pc::kCols; ++col) {
            const std::uint8_t ch = pc::char_at(cells, row, col), attr = pc::attr_at(cells, row, col);
            const int fg = pc::ansi_colour(attr & 0x0F), bg = pc::ansi_colour((attr >> 4) & 0x07);
            const short pair = static_cast<short>(1 + fg * 8 + bg);
            if (!pair_made[pair]) {
                init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
                pair_made[pair] = true;
            }
            wchar_t glyph[2] = {static_cast<wchar_t>(pc::cp437_to_unicode(ch)), 0};
            if (wcwidth(glyph[0]) != 1) glyph[0] = L' ';
            cchar_t cell;
            setcchar(&cell, glyph, (attr & 0x80) ? A_BLINK : A_NORMAL, pair, nullptr);
            mvadd_wch(row, col, &cell);  // the bottom-right cell is placed, though the cursor cannot follow
        }
}

}  // namespace

int main() {
    const char* path = std::getenv("FIFTEEN_SCREEN_FILE");
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(cells.data()), static_cast<std::streamsize>(cells.size()))) {
        std::fprintf(stderr, "FIFTEEN_SCREEN_FILE must name a screen of %d bytes\n", pc::kScreenBytes);
        return 2;
    }
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    draw();
    refresh();
    for (;;) {
        const int key = getch();
        if (key == 'q') break;
        if (key == KEY_RESIZE) {
            clearok(stdscr, TRUE);
            draw();
            refresh();
        }
    }
    endwin();
    return 0;
}
