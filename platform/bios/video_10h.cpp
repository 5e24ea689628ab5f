// BIOS video services (interrupt 10h): cursor shape and position, scrolling.
#include "platform/bios/services.h"
#include "platform/console/console_state.h"
#include "platform/video/screen_memory.h"

namespace pc {
namespace {

std::uint16_t cursor_shape_word(CursorShape shape) {
    switch (shape) {
    case CursorShape::Hidden: return 0x2000;
    case CursorShape::Solid: return 0x0007;
    case CursorShape::Normal: break;
    }
    return 0x0607;
}

}  // namespace

void video_service(const REGS& in, REGS& out) {
    Cursor& cur = screen().cursor;
    switch (in.h.ah) {
    case 0x01:  // set cursor shape: bit 5 of CH hides it
        if (in.h.ch & 0x20) cur.shape = CursorShape::Hidden;
        else if (in.h.ch == 0 && in.h.cl >= 7) cur.shape = CursorShape::Solid;
        else cur.shape = CursorShape::Normal;
        break;
    case 0x02:  // set cursor position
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

}  // namespace pc
