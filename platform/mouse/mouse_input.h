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
//
// A backend that has several changes of the buttons to report at once (a
// click that came as one event) reports the next one only once the program
// has read the last (mouse_status_read()), or a poll between two status
// calls could miss a press.
void report_mouse(const MouseReport& report);

// Whether the program has asked for the buttons since they last changed.
bool mouse_status_read();

}  // namespace pc
