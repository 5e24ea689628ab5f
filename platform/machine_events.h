// The machine's side of the backend door: the sink a backend hands what
// happened to. (What the machine tells a backend at each wait is the
// waiting policy's: platform/waiting/.)
#pragma once

#include "platform/backend.h"

namespace pc {

// The machine's sink: key words into the keyboard buffer, the shift state
// into the BIOS flag byte, mouse reports into the mouse driver's state, and
// an end from outside unwinds the program to the host entry.
EventSink& machine_events();

}  // namespace pc
