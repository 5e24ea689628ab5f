// BIOS video (10h) and keyboard (16h) services over a register block.
#include "platform/bios.h"

#include <array>

#include "platform/console_state.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"

namespace pc {
namespace {

std::array<InterruptHandler, 256> handlers{};

constexpr std::uint16_t kZeroFlag = 0x40;

// Packs the start line in the high byte and the end line in the low, as service 01h takes them in
// CX: 0x0007 gives CH 0 and CL 7, so a word read here and set again restores the same shape.
std::uint16_t cursor_shape_word(CursorShape shape) {
    switch (shape) {
    case CursorShape::Hidden: return 0x2000;
    case CursorShape::Solid: return 0x0007;
    case CursorShape::Normal: break;
    }
    return 0x0607;
}

void video(const REGS& in, REGS& out) {
    Cursor& cur = screen().cursor;
    switch (in.h.ah) {
    case 0x01:  // set cursor shape: bit 5 of CH hides it
        if (in.h.ch & 0x20) cur.shape = CursorShape::Hidden;
        else if (in.h.ch == 0 && in.h.cl >= 7) cur.shape = CursorShape::Solid;
        else cur.shape = CursorShape::Normal;
        break;
    case 0x02:  // set cursor position
        // A position off the screen is dropped whole, leaving both row and column as they were.
        if (in.h.dh < kRows && in.h.dl < kCols) {
            cur.row = in.h.dh;
            cur.col = in.h.dl;
        }
        break;
    case 0x03:  // read cursor position and shape
        out.h.dh = static_cast<std::uint8_t>(cur.row);
        out.h.dl = static_cast<std::uint8_t>(cur.col);
        out.x.cx = cursor_shape_word(cur.shape);
        break;
    case 0x06:  // scroll window up
    case 0x07:  // scroll window down
        scroll_window(in.h.ch, in.h.cl, in.h.dh, in.h.dl, in.h.al, in.h.ah == 0x06, in.h.bh);
        break;
    default:
        break;
    }
}

void keyboard(const REGS& in, REGS& out) {
    switch (in.h.ah) {
    case 0x00:
    case 0x10:
        out.x.ax = wait_key_word();
        break;
    case 0x01:
    case 0x11: {
        // With no key the zero flag is set and AX keeps the caller's value, so a caller must test
        // the flag, not AX.
        auto k = poll_key();
        if (k) {
            out.x.ax = *k;
            out.x.flags &= static_cast<std::uint16_t>(~kZeroFlag);
        } else {
            out.x.flags |= kZeroFlag;
        }
        break;
    }
    case 0x02:
        out.h.al = keyboard_flags();
        break;
    default:
        break;
    }
}

}  // namespace

void set_interrupt_handler(int intno, InterruptHandler handler) {
    if (intno >= 0 && intno < 256) handlers[static_cast<std::size_t>(intno)] = handler;
}

int int86(int intno, const REGS* in, REGS* out) {
    // Starting from the caller's registers lets an unknown service hand them back unchanged, and
    // in and out may be one block.
    REGS regs = *in;
    if (intno == 0x10) video(*in, regs);
    else if (intno == 0x16) keyboard(*in, regs);
    else if (intno >= 0 && intno < 256 && handlers[static_cast<std::size_t>(intno)])
        handlers[static_cast<std::size_t>(intno)](*in, regs);
    *out = regs;
    return out->x.ax;
}

}  // namespace pc
