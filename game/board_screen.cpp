// The board screen, drawn from scratch from the board state.
#include "game/board_screen.h"

#include <initializer_list>

#include "game/board.h"
#include "game/win.h"
#include "platform/console/console.h"
#include "tools/tools.h"

namespace {
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kYellow = 14, kWhite = 15;
}

int draw_graphics() {
    hskin(0, 0, ' ', 80, kGreen, kYellow, 0);
    vskin(0, 0, ' ', 24, kGreen, kYellow, 0);
    vskin(0, 79, ' ', 24, kGreen, kYellow, 0);
    hskin(24, 0, ' ', 80, kGreen, kYellow, 0);

    print2vdu(1, 0, "\x10HELP F1", kBlue, kYellow, 0);
    print2vdu(1, 10, "\x10SAVE GAME F4", kBlue, kYellow, 0);
    print2vdu(1, 26, "\x10NEW GAME F2", kBlue, kYellow, 0);
    print2vdu(1, 41, "\x10" "EXIT ESC", kBlue, kYellow, 0);
    print2vdu(1, 54, "\x10LOAD GAME F3", kBlue, kYellow, 0);
    print2vdu(1, 69, "\x10" "CLEAR F5", kBlue, kYellow, 0);

    pc::printf("%d", hit);  // at the top-left corner, over the frame
    print2vdu(4, 28, "CURRENT CONDITION ", kBlack, kWhite, 0);

    hskin(6, 22, ' ', 31, kBlue, kGreen, 0);
    for (int r : {8, 10, 12}) hskin(r, 22, ' ', 31, kBlue, kBlue, 0);
    hskin(14, 21, ' ', 32, kBlue, kBlue, 0);
    for (int c : {21, 22, 28, 29, 36, 37, 44, 45, 51, 52}) vskin(6, c, ' ', 8, kBlue, kBlue, 0);
    return 0;
}

int display_numbers() {
    pc::printf("\n\n\n\n\n\n\n\t\t\t");
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (box[i][j] != 0) pc::printf("%d\t", box[i][j]);
            else pc::printf(" \t");
        }
        pc::printf("\n\n\t\t\t");
    }
    return 0;
}

int prnbox() {
    pc::clrscr();
    draw_graphics();
    display_numbers();
    const int flag = is_ascending();
    if (flag == 1) pc::printf("\n\n\t\t\t    NOT IN ASSENDING ORDER");
    if (flag == 0 && mode == 0) won();
    return 0;
}
