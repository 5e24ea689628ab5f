/*
 * Releases reports in arrival order, gated by one flag that status_read sets and a button change
 * in take uses up.
 */
#include "platform/window/mouse_report_queue.h"

namespace pc::win {

void MouseReportQueue::add(const MouseReport& report) { queue_.push_back(report); }

void MouseReportQueue::status_read(bool read) {
    if (read) change_allowed_ = true;
}

std::vector<MouseReport> MouseReportQueue::take() {
    std::vector<MouseReport> out;
    while (!queue_.empty()) {
        const MouseReport& next = queue_.front();
        if (next.buttons != handed_) {
            // Motion queued behind a blocked change waits too, which keeps the order.
            if (!change_allowed_) break;
            change_allowed_ = false;
            handed_ = next.buttons;
        }
        out.push_back(next);
        queue_.pop_front();
    }
    return out;
}

}  // namespace pc::win
