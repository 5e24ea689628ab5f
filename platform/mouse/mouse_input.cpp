#include "platform/mouse/mouse_input.h"

#include <algorithm>

#include "platform/graphics/graphics_state.h"
#include "platform/machine.h"

namespace pc {

void report_mouse(const MouseReport& r) {
    MouseState& m = machine().mouse;
    m.present = true;
    m.row = std::clamp(r.row, 0, kRows - 1);
    m.col = std::clamp(r.col, 0, kCols - 1);
    m.x_px = std::clamp(r.x_px, 0, kGraphicsWidth - 1);
    m.y_px = std::clamp(r.y_px, 0, kGraphicsHeight - 1);
    m.buttons = r.buttons & (kMouseLeft | kMouseRight | kMouseMiddle);
}

}  // namespace pc
