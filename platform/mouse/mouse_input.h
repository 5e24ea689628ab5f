// The backend's side of the mouse: it reports where the pointer is and which
// buttons are held whenever either changes.
#pragma once
#include <cstdint>

namespace pc {

struct MouseReport {
    int row = 0, col = 0;      // text cell under the pointer
    int x_px = 0, y_px = 0;    // pixel of the 640 x 480 screen under it
    std::uint8_t buttons = 0;  // MouseButtons held
};

// Records a report in the machine's mouse state; positions outside the
// screen are clamped to its edge.
void report_mouse(const MouseReport& report);

}  // namespace pc
