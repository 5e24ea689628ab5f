#include "platform/waiting/frame_hold.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

PointerView pointer_to_draw(const FrameView& frame) {
    return frame.pointer.shown && !frame.pointer_drawn ? frame.pointer : PointerView{};
}

// Makes held the graphics screen's picture, looking only inside `changed`
// (outside it, `now` is what was taken last); the rows found different are
// added to `taken`. False when the picture was already held.
bool take_pixels(std::vector<std::uint8_t>& held, const std::vector<std::uint8_t>& now, const PixelBox& changed,
                 PixelBox& taken) {
    if (held.size() != now.size() || now.size() != static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) {
        held = now;
        taken.add(kWholeGraphicsScreen);
        return true;
    }
    const PixelBox box = changed.within(kWholeGraphicsScreen);
    if (box.empty()) return false;
    const std::size_t span = static_cast<std::size_t>(box.x1 - box.x0 + 1);
    int first = -1, last = -1;
    for (int y = box.y0; y <= box.y1; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(box.x0);
        if (std::memcmp(held.data() + at, now.data() + at, span) == 0) continue;
        std::memcpy(held.data() + at, now.data() + at, span);
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return false;
    taken.add(PixelBox{box.x0, first, box.x1, last});
    return true;
}

}  // namespace

bool FrameHold::take(const FrameView& frame) {
    const PointerView pointer = pointer_to_draw(frame);
    const bool graphics = frame.pixels != nullptr;
    bool changed = !holds_ || frame_.graphics != graphics || frame_.cursor != frame.cursor ||
                   frame_.pointer != pointer || frame_.cells != frame.cells;
    // A new picture whenever the graphics screen comes on, even with the
    // pixels it had; the pixels held from before it went off are looked at whole.
    const bool comes_on = graphics && (!frame_.graphics || !holds_);
    if (comes_on) graphics_changed_.add(kWholeGraphicsScreen);
    if (graphics && (take_pixels(frame_.graphics_pixels, *frame.pixels, comes_on ? kWholeGraphicsScreen : frame.pixels_changed,
                                 graphics_changed_) ||
                     comes_on)) {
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
