// The mouse reports the window has to hand over, one change of the buttons
// at a time. A program sees the mouse only by polling its state, so a press
// that came with its release (a quick click, a touchpad tap: both in one
// burst of events) must be seen by a status call before the release is:
// a report that changes the buttons waits until the program has read the
// last change; reports that keep the buttons (motion) pass at once, in order.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"

namespace pc::win {

class MouseReportQueue {
public:
    void add(const MouseReport& report);

    // The reports to hand over now, oldest first. status_read: the program
    // has read the buttons since they last changed (WaitView). Then every
    // report up to and including the next change of buttons; else only the
    // reports before it.
    std::vector<MouseReport> take(bool status_read);

    bool pending() const { return !queue_.empty(); }

private:
    std::deque<MouseReport> queue_;
    std::uint8_t handed_ = 0;  // the buttons of the last report handed over
};

}  // namespace pc::win
