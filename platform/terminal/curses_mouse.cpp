#include "platform/terminal/curses_mouse.h"

#include <curses.h>

#include "platform/terminal/terminfo_output.h"

namespace pc::terminal {
namespace {

// Motion reports while a button is held, on and off.
constexpr char kMotionOn[] = "\033[?1002h";
constexpr char kMotionOff[] = "\033[?1002l";

}  // namespace

CursesMouse::CursesMouse() {
    available_ = !capability("kmous").empty();
}

CursesMouse::~CursesMouse() { want(false); }

void CursesMouse::want(bool wanted) {
    wanted = wanted && available_;
    if (wanted == on_) return;
    on_ = wanted;
    if (on_) {
        // Presses and releases as they come, never merged into clicks by a
        // wait of curses' own; a click that arrives as one event is split
        // by the tracker.
        mouseinterval(0);
        mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
        write_all(kMotionOn);
    } else {
        write_all(kMotionOff);
        mousemask(0, nullptr);
        tracker_.reset();
    }
}

void CursesMouse::read_event() {
    MEVENT e{};
    if (getmouse(&e) != OK || !on_) return;
    bool acted = false;
    for (int b = 1; b <= 3; ++b) {
        MouseAction action;
        if (BUTTON_PRESS(e.bstate, b)) action = MouseAction::press;
        else if (BUTTON_RELEASE(e.bstate, b)) action = MouseAction::release;
        else if (BUTTON_CLICK(e.bstate, b) || BUTTON_DOUBLE_CLICK(e.bstate, b) || BUTTON_TRIPLE_CLICK(e.bstate, b))
            action = MouseAction::click;
        else continue;
        tracker_.event({action, b, e.y, e.x});
        acted = true;
    }
    if (!acted && (e.bstate & REPORT_MOUSE_POSITION)) tracker_.event({MouseAction::motion, 0, e.y, e.x});
}

bool CursesMouse::deliver(EventSink& sink) {
    const auto reports = tracker_.take_reports();
    for (const MouseReport& r : reports) sink.mouse(r);
    return !reports.empty();
}

}  // namespace pc::terminal
