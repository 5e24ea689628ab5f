#include "platform/window/mouse_report_queue.h"

namespace pc::win {

void MouseReportQueue::add(const MouseReport& report) { queue_.push_back(report); }

std::vector<MouseReport> MouseReportQueue::take(bool status_read) {
    std::vector<MouseReport> out;
    bool may_change = status_read;
    while (!queue_.empty()) {
        const MouseReport& next = queue_.front();
        if (next.buttons != handed_) {
            if (!may_change) break;
            may_change = false;
            handed_ = next.buttons;
        }
        out.push_back(next);
        queue_.pop_front();
    }
    return out;
}

}  // namespace pc::win
