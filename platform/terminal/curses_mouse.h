// The terminal's mouse through curses: reporting is turned on only while a
// program has reset the mouse driver (a program that never asks for the
// mouse gets the terminal as it always was: the terminal's own selection
// works), with SGR 1006 or the older encoding as terminfo's kmous says,
// motion while a button is held (mode 1002, sent here: curses' own mask
// does not turn motion on), and press, release and click events made into
// the driver's button states by the mouse tracker.
#pragma once

#include "platform/terminal/mouse_tracker.h"

namespace pc::terminal {

class CursesMouse {
public:
    CursesMouse();
    // Turns reporting off again, before curses hands the terminal back.
    ~CursesMouse();
    CursesMouse(const CursesMouse&) = delete;
    CursesMouse& operator=(const CursesMouse&) = delete;

    // Whether the terminal can report a mouse at all (terminfo has kmous).
    bool available() const { return available_; }

    // Reporting on while `wanted` (the driver is reset), off otherwise.
    void want(bool wanted);

    // Curses said KEY_MOUSE: takes the event it holds.
    void read_event();

    // Hands this wait's states to the sink; true when there were some.
    bool deliver(EventSink& sink);
    // Whether states are left for the next wait (which must not block then).
    bool pending() const { return tracker_.pending(); }

private:
    bool available_ = false;
    bool on_ = false;
    MouseTracker tracker_;
};

}  // namespace pc::terminal
