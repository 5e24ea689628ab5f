// Clearing and resetting the screen, and the hardware cursor.
#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/video/screen_memory.h"
#include "tools/tools.h"

void cls() {
    pc::REGS regs{};
    regs.h.ah = 0x06;  // scroll window up
    regs.h.al = 0;     // blank the whole window
    regs.h.bh = 0x07;
    regs.h.ch = 0;
    regs.h.cl = 0;
    // The corners are inclusive and 0-based: 24 and 79 cover all 25 rows and 80 columns.
    regs.h.dh = 24;
    regs.h.dl = 79;
    pc::int86(0x10, &regs, &regs);
}

void setdefaultmode() {
    // Must come before clrscr, which clears only the current window; these coordinates are
    // 1-based.
    pc::window(1, 1, 80, 25);
    pc::clrscr();
    // Attributes sit at the odd offsets, so starting at 1 in steps of 2 leaves the characters
    // untouched.
    for (int offset = 1; offset < pc::kScreenBytes; offset += 2) pc::poke_video(offset, 0x07);
    pc::_setcursortype(2);
}

int gotorc(int r, int c) {
    pc::REGS regs{};
    regs.h.ah = 0x02;
    regs.h.bh = 0;
    regs.h.dh = static_cast<std::uint8_t>(r);
    regs.h.dl = static_cast<std::uint8_t>(c);
    pc::int86(0x10, &regs, &regs);
    return 0;
}

int get_cur_pos(int* row, int* column) {
    pc::REGS regs{};
    regs.h.ah = 0x03;
    regs.h.bh = 0;
    pc::int86(0x10, &regs, &regs);
    *row = regs.h.dh;
    *column = regs.h.dl;
    return 0;
}
