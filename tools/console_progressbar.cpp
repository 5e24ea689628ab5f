// A console progress bar of one symbol per column, drawn empty and then,
// with style 1, refilled cell by cell on the fill colour.
#include "platform/console/console.h"
#include "tools/effects.h"

void progressbar(int start_x, int end_x, int y, char symbol, int style, int dlytime, int fillclr,
                 int fillbkclr) {
    const long long len = static_cast<long long>(end_x) - start_x;
    // A bar of one cell takes the whole time in that cell.
    const long long dly = len > 0 ? dlytime / len : dlytime;
    const unsigned pause = dly > 0 ? static_cast<unsigned>(dly) : 0u;
    pc::_setcursortype(0);
    pc::textbackground(fillbkclr);
    for (long long column = start_x; column <= end_x; ++column) {
        pc::gotoxy(static_cast<int>(column), y);
        pc::cprintf("%c", symbol);
    }
    pc::textbackground(fillclr);
    if (style == 1) {
        for (long long column = start_x; column <= end_x; ++column) {
            pc::gotoxy(static_cast<int>(column), y);
            pc::delay(pause);
            pc::cprintf("%c", symbol);
        }
    }
    pc::gotoxy(start_x, y + 1);
    pc::_setcursortype(2);
}
