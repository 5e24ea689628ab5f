// The Xlib calls the window makes on SDL's own X11 connection (to sleep on
// it with poll, and to learn that it broke), taken from libX11 at run time:
// the library is in the process already once SDL's X11 driver runs, and a
// program that never opens a window does not load it.
#pragma once
#include <X11/Xlib.h>

namespace pc::xlib {

struct Functions {
    decltype(&::XConnectionNumber) XConnectionNumber = nullptr;
    decltype(&::XEventsQueued) XEventsQueued = nullptr;
    decltype(&::XSetIOErrorHandler) XSetIOErrorHandler = nullptr;
    // Only in libX11 1.7 and later: nullptr before.
    decltype(&::XSetIOErrorExitHandler) XSetIOErrorExitHandler = nullptr;
};

// libX11's functions, opened by the first call; nullptr without libX11.
const Functions* functions();

}  // namespace pc::xlib
