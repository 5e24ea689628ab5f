// Software interrupts: the BIOS's own services, then what a program hooked.
#include "platform/bios/bios.h"
#include "platform/bios/services.h"
#include "platform/bios/interrupt_table.h"
#include "platform/hot_path.h"

namespace pc {

void set_interrupt_handler(int intno, InterruptHandler handler) {
    if (intno >= 0 && intno < 256) interrupt_table().handlers[static_cast<std::size_t>(intno)] = handler;
}

// The segments start at zero, below kFirstFarSegment, so a service that needs a buffer, such as
// mouse function 09h, finds no block and leaves the pointer's shape alone.
PC_HOT_PATH int int86(int intno, const REGS* in, REGS* out) {
    SREGS segs{};
    return int86x(intno, in, out, &segs);
}

PC_HOT_PATH int int86x(int intno, const REGS* in, REGS* out, SREGS* segs) {
    // Services write to a copy, so registers they leave alone keep the caller's values and in may
    // be the same block as out.
    REGS regs = *in;
    if (intno == 0x10) video_service(*in, regs);
    else if (intno == 0x16) keyboard_service(*in, regs);
    else if (intno == 0x33) mouse_service(*in, regs, *segs);
    else if (intno >= 0 && intno < 256 && interrupt_table().handlers[static_cast<std::size_t>(intno)])
        interrupt_table().handlers[static_cast<std::size_t>(intno)](*in, regs);
    *out = regs;
    return out->x.ax;
}

}  // namespace pc
