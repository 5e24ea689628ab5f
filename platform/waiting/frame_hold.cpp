#include "platform/waiting/frame_hold.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

PointerView pointer_to_draw(const FrameView& frame) {
    return frame.pointer.shown && !frame.pointer_drawn ? frame.pointer : PointerView{};
}

// Makes held the graphics screen's picture; false when it was already.
// Block by block, and only the blocks that differ are copied: a program that
// animates part of the screen changes a few rows a frame.
bool take_pixels(std::vector<std::uint8_t>& held, const std::vector<std::uint8_t>& now) {
    if (held.size() != now.size()) {
        held = now;
        return true;
    }
    constexpr std::size_t kBlock = 4096;
    const std::size_t size = now.size();
    bool changed = false;
    for (std::size_t at = 0; at < size; at += kBlock) {
        const std::size_t length = std::min(kBlock, size - at);
        if (std::memcmp(held.data() + at, now.data() + at, length) == 0) continue;
        std::memcpy(held.data() + at, now.data() + at, length);
        changed = true;
    }
    return changed;
}

}  // namespace

bool FrameHold::take(const FrameView& frame) {
    const PointerView pointer = pointer_to_draw(frame);
    const bool graphics = frame.pixels != nullptr;
    bool changed = !holds_ || frame_.graphics != graphics || frame_.cursor != frame.cursor ||
                   frame_.pointer != pointer || frame_.cells != frame.cells;
    // A new picture whenever the graphics screen comes on, even with the pixels it had.
    if (graphics && (take_pixels(frame_.graphics_pixels, *frame.pixels) || !frame_.graphics || !holds_)) {
        ++pictures_taken_;
        changed = true;
        // Texts are drawn pixels: the same pixels carry the same texts.
        if (frame.texts) frame_.graphics_texts = *frame.texts;
        else frame_.graphics_texts.clear();
    }
    if (!graphics) frame_.graphics_texts.clear();
    if (!changed) return false;
    frame_.cells = frame.cells;
    frame_.cursor = frame.cursor;
    frame_.graphics = graphics;
    frame_.pointer = pointer;
    holds_ = true;
    unsent_ = true;
    return true;
}

bool FrameHold::due(std::int64_t now_us, std::int64_t deadline_us) const {
    return unsent_ && (now_us < deadline_us || now_us - last_sent_us_ >= kPollFrameIntervalUs);
}

void FrameHold::sent(std::int64_t now_us) {
    unsent_ = false;
    last_sent_us_ = now_us;
}

}  // namespace pc
