// The emulated colour text adapter: 80x25 cells of (character, attribute),
// the hardware cursor, and the console's text window and colour.
#pragma once
#include <cstdint>

#include "platform/video/text_cells.h"

namespace pc {

// The console's text window, 1-based and inclusive as the console counts it.
struct TextWindow {
    int left = 1, top = 1, right = kCols, bottom = kRows;
};

struct Screen {
    ScreenCells cells = blank_cells();
    Cursor cursor;
    TextWindow window;
    std::uint8_t text_attr = kDefaultAttr;  // colour of console output and clrscr
};

// The machine's screen, as the machine holds it (made on first use).
Screen& machine_screen();

// The machine's screen. Inlined, with the machine's screen looked up once:
// it runs for every byte a program writes to the screen. The machine is
// reset in place, so the screen found first stays the machine's.
inline Screen& screen() {
    static Screen& s = machine_screen();
    return s;
}

// Byte access to screen memory; a write outside the 4000 bytes is dropped,
// a read outside gives 0.
void poke_video(int offset, std::uint8_t value);
std::uint8_t peek_video(int offset);

}  // namespace pc
