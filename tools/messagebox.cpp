// The modal notice: a framed box with a heading, a message and a prompt.
#include <cstring>

#include "platform/console/console.h"
#include "tools/tools.h"

int messagebox(int row, int column, const char* message, const char* heading, int symb,
               int borderclr, int bg_color, int fg_color, int blink) {
    const int len = static_cast<int>(std::strlen(message));
    const char frame = static_cast<char>(symb);
    draw_box(row, column, row + 3, column + len + 7, frame, borderclr, fg_color, blink);
    // The right bound is exclusive here but inclusive in draw_box, so the fill stops just inside
    // the border: column 10 with 20 characters fills 11 to 36, border at 37.
    fillcolor(row + 1, column + 1, row + 2, column + len + 7, ' ', bg_color, bg_color, 0);
    print2vdu(row + 1, column + 2, message, bg_color, fg_color, blink);
    print2vdu(row + 2, column + 2, "Press Any Key... ", bg_color, fg_color, blink);
    print2vdu(row, column + 1, heading, borderclr, fg_color, blink);
    pc::sound(400);
    pc::delay(200);
    pc::nosound();
    // Drops keys pressed before or during the beep, which would otherwise dismiss the notice at
    // once.
    pc::fflush_stdin();
    return pc::getch();
}
