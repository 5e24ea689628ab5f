// The mouse driver (interrupt 33h): reset and status (0), show (1) and hide
// (2) the pointer, position and buttons (3), set the position (4), the
// horizontal (7) and vertical (8) ranges, the graphics pointer's shape (9).
#include <algorithm>
#include <cstring>

#include "platform/bios/far_pointer.h"
#include "platform/bios/services.h"
#include "platform/mouse/mouse_state.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/waiting/waiting.h"

namespace pc {
namespace {

void update_shown(MouseState& m) { m.pointer_shown = m.installed && m.show_level == 0; }

void reset_driver(REGS& out) {
    MouseState& m = mouse_state();
    const bool there = backend().has_mouse();
    m.installed = there;
    m.show_level = -1;
    update_shown(m);
    m.shape = default_pointer_shape();
    reset_mouse_ranges();
    // Drivers start with the pointer in the middle of the screen.
    set_mouse_position((m.horizontal.min + m.horizontal.max + 1) / 2, (m.vertical.min + m.vertical.max + 1) / 2);
    out.x.ax = there ? 0xFFFF : 0;
    out.x.bx = there ? 3 : 0;  // buttons
}

MouseRange range_of(const REGS& in) {
    const int a = static_cast<std::int16_t>(in.x.cx);
    const int b = static_cast<std::int16_t>(in.x.dx);
    return {std::min(a, b), std::max(a, b)};
}

void set_shape(const REGS& in, const SREGS& segs) {
    const void* table = far_address(segs.es, in.x.dx);
    if (table == nullptr) return;
    PointerShape& shape = mouse_state().shape;
    std::uint16_t words[kPointerMaskWords];
    std::memcpy(words, table, sizeof words);
    std::copy(words, words + kPointerRows, shape.screen_mask.begin());
    std::copy(words + kPointerRows, words + kPointerMaskWords, shape.cursor_mask.begin());
    shape.hot_x = static_cast<std::int16_t>(in.x.bx);
    shape.hot_y = static_cast<std::int16_t>(in.x.cx);
}

}  // namespace

void mouse_service(const REGS& in, REGS& out, SREGS& segs) {
    MouseState& m = mouse_state();
    switch (in.x.ax) {
    case 0x00:
        reset_driver(out);
        break;
    case 0x01:
        if (m.show_level < 0) ++m.show_level;
        update_shown(m);
        break;
    case 0x02:
        if (m.show_level > -0x7FFF) --m.show_level;
        update_shown(m);
        break;
    case 0x03: {
        // A status call is a poll, paced like the keyboard's: a loop that
        // only asks where the mouse is costs no CPU.
        poll_input();
        const MousePosition p = mouse_position();
        m.status_read = true;
        out.x.bx = m.buttons;
        out.x.cx = static_cast<std::uint16_t>(p.x);
        out.x.dx = static_cast<std::uint16_t>(p.y);
        break;
    }
    case 0x04:
        set_mouse_position(static_cast<std::int16_t>(in.x.cx), static_cast<std::int16_t>(in.x.dx));
        break;
    case 0x07:
        m.horizontal = range_of(in);
        break;
    case 0x08:
        m.vertical = range_of(in);
        break;
    case 0x09:
        set_shape(in, segs);
        break;
    default:
        break;
    }
}

}  // namespace pc
