// The machine's side of the mouse reports a backend hands its sink.
#pragma once

#include "platform/backend.h"

namespace pc {

// Records a report in the machine's mouse state; positions outside the
// screen are clamped to its edge.
void report_mouse(const MouseReport& report);

// Whether the program has asked for the buttons since they last changed.
bool mouse_status_read();

}  // namespace pc
