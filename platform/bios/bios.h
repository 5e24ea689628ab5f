// Software interrupts over a register block: video (10h), keyboard (16h),
// mouse driver (33h).
#pragma once
#include <cstdint>

#include "platform/bios/interrupt_table.h"

namespace pc {

struct WordRegs {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct ByteRegs {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
// The byte registers alias the low and high halves of the word registers,
// as on the PC (little-endian layout).
union REGS {
    WordRegs x;
    ByteRegs h;
};

// Hooks an interrupt the platform does not serve itself (nullptr unhooks it);
// the hook belongs to the machine and goes with a reset.
void set_interrupt_handler(int intno, InterruptHandler handler);

// The segment registers, for services that take a buffer by segment:offset
// (see far_pointer.h).
struct SREGS {
    std::uint16_t es, cs, ss, ds;
};

// Returns out->x.ax. Unknown services leave the registers unchanged.
int int86(int intno, const REGS* in, REGS* out);
// The same with segment registers passed in and back.
int int86x(int intno, const REGS* in, REGS* out, SREGS* segs);

}  // namespace pc
