// Turns the mouse events a terminal reports (a button pressed, released or
// clicked, the pointer moved while a button is held) into the states the
// mouse driver reports: where the pointer is and which buttons are held.
//
// A program sees the mouse only by polling its state, so a press that comes
// with its release (a click reported as one event, or both in one read)
// must be seen by a poll before the release is: the states are handed out
// one change of buttons at a time, the next once the program has read the
// mouse's status, and the terminal's wait returns at once with it.
// No curses is needed here: the terminal layer feeds it, the tests too.
#pragma once
#include <deque>
#include <vector>

#include "platform/backend.h"

namespace pc::terminal {

enum class MouseAction { press, release, click, motion };

struct MouseEvent {
    MouseAction action;
    int button;    // 1 left, 2 middle, 3 right (as terminals number them); 0 none or unknown
    int row, col;  // text cell of the 80 x 25 screen (may lie outside it: clamped to its edge)
    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

class MouseTracker {
public:
    void event(const MouseEvent& e);

    // The states for this wait, oldest first: every state up to and
    // including the first whose buttons differ from the last one handed out.
    std::vector<MouseReport> take_reports();

    // Whether states are left for the next wait.
    bool pending() const { return !queue_.empty(); }

    // Forgets the held buttons and what is queued (mouse reporting turned off).
    void reset();

private:
    void queue(int row, int col);

    std::deque<MouseReport> queue_;
    std::uint8_t held_ = 0;       // buttons as the events so far leave them
    std::uint8_t reported_ = 0;   // buttons of the last state handed out
};

}  // namespace pc::terminal
