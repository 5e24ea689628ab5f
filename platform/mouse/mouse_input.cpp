/*
 * Takes one backend report into MouseState, where the driver finds it, and notes whether it moved
 * the pointer or changed the buttons.
 */
#include "platform/mouse/mouse_input.h"

#include <algorithm>

#include "platform/graphics/graphics_state.h"
#include "platform/mouse/mouse_state.h"

namespace pc {

void report_mouse(const MouseReport& r) {
    MouseState& m = mouse_state();
    // Clamped before the comparison, so moving beyond the edge is no movement: x_px 700 and then
    // 720 both count as 639.
    const int row = std::clamp(r.row, 0, kRows - 1);
    const int col = std::clamp(r.col, 0, kCols - 1);
    const int x_px = std::clamp(r.x_px, 0, kGraphicsWidth - 1);
    const int y_px = std::clamp(r.y_px, 0, kGraphicsHeight - 1);
    // A movement takes the pointer away from where the program put it.
    if (!m.present || row != m.row || col != m.col || x_px != m.x_px || y_px != m.y_px)
        m.position_set = false;
    m.present = true;
    m.row = row;
    m.col = col;
    m.x_px = x_px;
    m.y_px = y_px;
    const std::uint8_t buttons = r.buttons & (kMouseLeft | kMouseRight | kMouseMiddle);
    // Cleared only on a change; a repeated report leaves it alone.
    if (buttons != m.buttons) m.status_read = false;
    m.buttons = buttons;
}

bool mouse_status_read() { return mouse_state().status_read; }

}  // namespace pc
