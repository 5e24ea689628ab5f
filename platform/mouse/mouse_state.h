// What the backend last reported of the pointing device, in text cells and
// in pixels of the 640 x 480 screen, and the mouse driver's own state: the
// pointer's visibility, position ranges and shape. Plain values, so a fresh
// machine is a fresh driver.
#pragma once
#include <cstdint>

#include "platform/backend.h"
#include "platform/mouse/pointer_shape.h"

namespace pc {

// Driver units per text cell (both directions).
constexpr int kMouseUnitsPerCell = 8;

struct MouseRange {
    int min = 0, max = 0;
};

struct MouseState {
    // As reported by the backend.
    bool present = false;     // the backend has reported a pointing device
    int row = 0, col = 0;     // text cell under the pointer (0..24, 0..79)
    int x_px = 0, y_px = 0;   // pixel under the pointer (0..639, 0..479)
    std::uint8_t buttons = 0;  // MouseButtons held now
    // The program has asked for the buttons since they last changed: a
    // backend with more changes queued hands over the next one only then,
    // so that no press is lost between two status calls.
    bool status_read = true;

    // The driver.
    bool installed = false;  // a program has reset the driver and a mouse is there
    int show_level = -1;     // the pointer is shown while this is 0 (show adds, hide takes)
    bool pointer_shown = false;  // the mouse driver shows the pointer on screen
    // Ranges in driver units; text mode until a reset in graphics mode.
    MouseRange horizontal{0, kMouseUnitsPerCell * 80 - 1};
    MouseRange vertical{0, kMouseUnitsPerCell * 25 - 1};
    // Where the program put the pointer (function 4); it stays there until
    // the backend reports a movement.
    bool position_set = false;
    int set_x = 0, set_y = 0;
    PointerShape shape = default_pointer_shape();
};

// The machine's mouse: the reports and the driver.
MouseState& mouse_state();

}  // namespace pc
