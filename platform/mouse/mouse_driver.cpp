/*
 * Works out where the mouse pointer is and how the next frame shows it, from the shared
 * MouseState. mouse_position picks the program's own position or the last reported one and fits it
 * to the ranges; mouse_pointer_view turns that result into a text cell and a pixel, whichever the
 * mode.
 */
#include "platform/mouse/mouse_driver.h"

#include <algorithm>

#include "platform/graphics/graphics_state.h"
#include "platform/hot_path.h"
#include "platform/mouse/mouse_state.h"

namespace pc {
namespace {

bool graphics_mode() { return graphics_state().active; }

// std::clamp needs its lower bound no higher than its upper, so a reversed range shrinks to its
// minimum: {100, 50} gives 100.
int clamp_to(int v, const MouseRange& r) { return std::clamp(v, r.min, std::max(r.min, r.max)); }

}  // namespace

void reset_mouse_ranges() {
    MouseState& m = mouse_state();
    m.horizontal = {0, kGraphicsWidth - 1};
    m.vertical = {0, graphics_mode() ? kGraphicsHeight - 1 : kMouseUnitsPerCell * kRows - 1};
}

PC_HOT_PATH MousePosition mouse_position() {
    const MouseState& m = mouse_state();
    MousePosition p;
    if (m.position_set) {
        p = {m.set_x, m.set_y};
    } else if (graphics_mode()) {
        p = {m.x_px, m.y_px};
    } else {
        p = {m.col * kMouseUnitsPerCell, m.row * kMouseUnitsPerCell};
    }
    p.x = clamp_to(p.x, m.horizontal);
    p.y = clamp_to(p.y, m.vertical);
    // Rounded after clamping, so a maximum of 635 turns 639 into 635 and then 632.
    if (!graphics_mode()) {
        p.x -= p.x % kMouseUnitsPerCell;
        p.y -= p.y % kMouseUnitsPerCell;
    }
    return p;
}

void set_mouse_position(int x, int y) {
    MouseState& m = mouse_state();
    m.position_set = true;
    m.set_x = x;
    m.set_y = y;
}

PC_HOT_PATH PointerView mouse_pointer_view() {
    const MouseState& m = mouse_state();
    PointerView v;
    v.shown = m.pointer_shown;
    const MousePosition p = mouse_position();
    if (graphics_mode()) {
        // The ranges are not checked against the screen here, so the result is clamped once more.
        v.x_px = std::clamp(p.x, 0, kGraphicsWidth - 1);
        v.y_px = std::clamp(p.y, 0, kGraphicsHeight - 1);
        v.row = std::clamp(v.y_px * kRows / kGraphicsHeight, 0, kRows - 1);
        v.col = std::clamp(v.x_px * kCols / kGraphicsWidth, 0, kCols - 1);
    } else {
        v.row = std::clamp(p.y / kMouseUnitsPerCell, 0, kRows - 1);
        v.col = std::clamp(p.x / kMouseUnitsPerCell, 0, kCols - 1);
        // The reported pixel while the pointer is on the reported cell, else
        // the cell's top-left pixel.
        const bool reported_cell = v.row == m.row && v.col == m.col;
        v.x_px = reported_cell ? m.x_px : v.col * kGraphicsWidth / kCols;
        v.y_px = reported_cell ? m.y_px : v.row * kGraphicsHeight / kRows;
    }
    return v;
}

}  // namespace pc
