#include "platform/terminal/mouse_tracker.h"

#include <algorithm>

#include "platform/graphics/graphics_size.h"
#include "platform/backend.h"
#include "platform/hot_path.h"
#include "platform/video/text_cells.h"

namespace pc::terminal {
namespace {

std::uint8_t button_bit(int button) {
    switch (button) {
    case 1: return kMouseLeft;
    case 2: return kMouseMiddle;
    case 3: return kMouseRight;
    default: return 0;
    }
}

}  // namespace

void MouseTracker::queue(int row, int col) {
    // A terminal larger than the screen (or a garbled report) may name any
    // cell: the pointer stops at the screen's edge, and is scaled only then,
    // so that no coordinate can overflow on the way to pixels.
    row = std::clamp(row, 0, kRows - 1);
    col = std::clamp(col, 0, kCols - 1);
    MouseReport r;
    r.row = row;
    r.col = col;
    // The pixel in the middle of the cell.
    r.x_px = col * kGraphicsWidth / kCols + kGraphicsWidth / kCols / 2;
    r.y_px = row * kGraphicsHeight / kRows + kGraphicsHeight / kRows / 2;
    r.buttons = held_;
    queue_.push_back(r);
}

void MouseTracker::event(const MouseEvent& e) {
    const std::uint8_t bit = button_bit(e.button);
    switch (e.action) {
    case MouseAction::press:
        held_ |= bit;
        break;
    case MouseAction::release:
        // A release that names no button (the older encoding) lets all go.
        held_ = bit ? static_cast<std::uint8_t>(held_ & ~bit) : 0;
        break;
    case MouseAction::click:
        if (bit == 0) return;
        held_ |= bit;
        queue(e.row, e.col);
        held_ &= static_cast<std::uint8_t>(~bit);
        break;
    case MouseAction::motion:
        break;
    }
    queue(e.row, e.col);
}

PC_HOT_PATH std::vector<MouseReport> MouseTracker::take_reports() {
    std::vector<MouseReport> out;
    while (!queue_.empty()) {
        out.push_back(queue_.front());
        queue_.pop_front();
        if (out.back().buttons != reported_) {
            reported_ = out.back().buttons;
            break;
        }
    }
    return out;
}

void MouseTracker::reset() {
    queue_.clear();
    held_ = reported_ = 0;
}

}  // namespace pc::terminal
