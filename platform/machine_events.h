// The machine's side of the backend door: the sink a backend hands what
// happened to, and what the machine tells a backend at each wait.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace pc {

// The machine's sink: key words into the keyboard buffer, the shift state
// into the BIOS flag byte, mouse reports into the mouse driver's state, and
// an end from outside unwinds the program to the host entry.
EventSink& machine_events();

// What the backend must know of the machine for a wait, as it is now.
WaitView wait_view();

// One wait of the backend until deadline_us (see Backend::wait), told what
// it must know of the machine.
void wait_for_events(std::int64_t deadline_us);

}  // namespace pc
