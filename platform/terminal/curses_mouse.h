// The terminal's mouse: reporting is turned on only while a program has
// reset the mouse driver (a program that never asks for the mouse gets the
// terminal as it always was: the terminal's own selection works), with SGR
// 1006 or the older encoding as terminfo's kmous says, and every motion,
// with or without a button held (modes 1002 and 1003, for terminals that
// know only the first). The reports, decoded by the keyboard's reader, are
// made into the driver's button states by the mouse tracker.
#pragma once
#include <string>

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

    // A report the terminal sent; dropped while reporting is off (one that
    // was on its way when it was turned off).
    void event(const MouseEvent& e);

    // Hands this wait's states to the sink; true when there were some.
    bool deliver(EventSink& sink);
    // Whether states are left for the next wait (which must not block then).
    bool pending() const { return tracker_.pending(); }

private:
    bool available_ = false;
    bool on_ = false;
    std::string on_bytes_, off_bytes_;
    MouseTracker tracker_;
};

}  // namespace pc::terminal
