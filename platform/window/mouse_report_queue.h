// The mouse reports the window has to hand over, one change of the buttons
// at a time. A program sees the mouse only by polling its state, so a press
// that came with its release (a quick click, a touchpad tap: both in one
// burst of events) must be seen by a status call before the release is:
// once a report that changes the buttons has been handed over, the next
// change waits until the program has read it; reports that keep the buttons
// (motion) pass at once, in order.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"

namespace pc::win {

class MouseReportQueue {
public:
    void add(const MouseReport& report);

    // At each wait: whether the program has read the buttons since they
    // last changed (WaitView::mouse_status_read).
    void status_read(bool read);

    // The reports that may be handed over now, oldest first: those that
    // keep the buttons, and one change of them if the last was read.
    std::vector<MouseReport> take();

    bool pending() const { return !queue_.empty(); }

private:
    std::deque<MouseReport> queue_;
    std::uint8_t handed_ = 0;  // the buttons of the last report handed over
    bool change_allowed_ = true;
};

}  // namespace pc::win
