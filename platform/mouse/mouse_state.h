// What the backend last reported of the pointing device, in text cells and
// in pixels of the 640 x 480 screen. The mouse driver reads it.
#pragma once
#include <cstdint>

namespace pc {

// Button bits as the mouse driver reports them.
enum MouseButtons : std::uint8_t { kMouseLeft = 0x01, kMouseRight = 0x02, kMouseMiddle = 0x04 };

struct MouseState {
    bool present = false;     // the backend can report a pointing device
    int row = 0, col = 0;     // text cell under the pointer (0..24, 0..79)
    int x_px = 0, y_px = 0;   // pixel under the pointer (0..639, 0..479)
    std::uint8_t buttons = 0;  // MouseButtons held now
    bool pointer_shown = false;  // the mouse driver shows the pointer on screen
};

}  // namespace pc
