// The board screen, drawn from scratch from the board state.
#include "game/board_screen.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "game/board.h"
#include "game/win.h"
#include "platform/console/console.h"
#include "platform/hot_path.h"
#include "platform/video/screen_memory.h"
#include "tools/tools.h"

namespace {

constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kYellow = 14, kWhite = 15;

// The green frame and the labels of the keys.
void draw_frame() {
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
}

// The caption and the board's grid.
void draw_grid() {
    print2vdu(4, 28, "CURRENT CONDITION ", kBlack, kWhite, 0);

    hskin(6, 22, ' ', 31, kBlue, kGreen, 0);
    for (int r : {8, 10, 12}) hskin(r, 22, ' ', 31, kBlue, kBlue, 0);
    hskin(14, 21, ' ', 32, kBlue, kBlue, 0);
    for (int c : {21, 22, 28, 29, 36, 37, 44, 45, 51, 52}) vskin(6, c, ' ', 8, kBlue, kBlue, 0);
}

// A number's sign and decimal digits at `at` (as printf("%d") writes
// them); gives their end. Room for 6 characters ("-32768") is needed.
// Written out here rather than through std::to_chars, whose out-of-line
// copy would lie apart from the rest of a move's code.
PC_HOT_PATH char* put_number(char* at, std::int16_t value) {
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *at++ = '-';
    char reversed[5];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) *at++ = reversed[--n];
    return at;
}

// The move counter, at the cursor: the top-left corner after a clear, over
// the frame; its digits as they are, with no format to read on every move.
PC_HOT_PATH void draw_counter() {
    char digits[8];
    *put_number(digits, hit) = '\0';
    pc::cputs_plain(digits);
}

// The screen cleared in the whole-screen window and the frame, labels and
// grid drawn on it depend on the console colour alone: kept for the colour
// they were last drawn in, a move's redraw copies them instead of clearing
// and drawing each cell again.
struct DrawnBackground {
    bool made = false;
    std::uint8_t text_attr = 0;
    pc::ScreenCells cells{};
};

// What clrscr() then draw_graphics() leave on the screen.
PC_HOT_PATH void clear_and_draw_graphics() {
    pc::Screen& screen = pc::screen();
    const pc::TextWindow& w = screen.window;
    if (w.left != 1 || w.top != 1 || w.right != pc::kCols || w.bottom != pc::kRows) {
        pc::clrscr();
        draw_graphics();
        return;
    }
    static DrawnBackground drawn;
    if (drawn.made && drawn.text_attr == screen.text_attr) {
        screen.cells = drawn.cells;
        pc::gotoxy(1, 1);  // where clrscr() leaves the cursor
    } else {
        pc::clrscr();
        draw_frame();
        draw_grid();
        drawn.made = true;
        drawn.text_attr = screen.text_attr;
        drawn.cells = screen.cells;
    }
    // Nothing of the grid reaches the counter's top row, so it may come last.
    draw_counter();
}

}  // namespace

int draw_graphics() {
    draw_frame();
    draw_counter();
    draw_grid();
    return 0;
}

PC_HOT_PATH int display_numbers() {
    // The rows of numbers, each after a tab: one text, written in one call
    // (as the same printf calls one after another would write it).
    // At most 10 + 4 x (4 x 7 + 5) characters: a number takes up to 6 (-32768).
    char text[160];
    std::size_t n = 0;
    const auto add = [&](std::string_view part) {
        std::memcpy(text + n, part.data(), part.size());
        n += part.size();
    };
    add("\n\n\n\n\n\n\n\t\t\t");
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (box[i][j] != 0) {
                n = static_cast<std::size_t>(put_number(text + n, box[i][j]) - text);
                add("\t");
            } else {
                add(" \t");
            }
        }
        add("\n\n\t\t\t");
    }
    text[n] = '\0';
    pc::cputs_plain(text);
    return 0;
}

PC_HOT_PATH int prnbox() {
    clear_and_draw_graphics();
    display_numbers();
    const int flag = is_ascending();
    if (flag == 1) pc::cputs_plain("\n\n\t\t\t    NOT IN ASSENDING ORDER");
    if (flag == 0 && mode == 0) won();
    return 0;
}
