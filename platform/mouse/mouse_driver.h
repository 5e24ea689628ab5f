// The mouse driver's model of the pointer: its position in driver units
// (8 per text cell in text mode, one per pixel on the graphics screen),
// clamped to the ranges a program set, and whether the pointer is shown.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace pc {

struct MousePosition {
    int x = 0, y = 0;  // horizontal, vertical, in driver units
};

// The ranges a driver reset gives in the current mode: text 0..639 x 0..199,
// graphics 0..639 x 0..479.
void reset_mouse_ranges();

// Where the pointer is, in driver units, within the ranges; in text mode a
// multiple of 8 (the driver reports whole cells there).
MousePosition mouse_position();

// Puts the pointer at (x, y) in driver units until the mouse moves.
void set_mouse_position(int x, int y);

// The pointer as the next frame shows it.
PointerView mouse_pointer_view();

}  // namespace pc
