#include "platform/waiting/frame_hold.h"

#include <algorithm>
#include <cstring>

#include "platform/hot_path.h"

namespace pc {
namespace {

PointerView pointer_to_draw(const FrameView& frame) {
    return frame.pointer.shown && !frame.pointer_drawn ? frame.pointer : PointerView{};
}

// Makes held the graphics screen's picture, looking only inside `changed`
// (outside it, `now` is what was taken last); the rows found different are
// added to `taken`. False when the picture was already held.
// `rows`, when given, says the same row by row (each row's span inside the box).
bool take_pixels(std::vector<std::uint8_t>& held, const std::vector<std::uint8_t>& now, const PixelBox& changed,
                 const ChangedRows* rows, PixelBox& taken) {
    if (held.size() != now.size() || now.size() != static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) {
        held = now;
        taken.add(kWholeGraphicsScreen);
        return true;
    }
    const PixelBox box = changed.within(kWholeGraphicsScreen);
    if (box.empty()) return false;
    PixelBox found;
    for (int y = box.y0; y <= box.y1; ++y) {
        int x0 = box.x0, x1 = box.x1;
        if (rows && rows->rows.size() == static_cast<std::size_t>(kGraphicsHeight)) {
            const ChangedRows::Span& s = rows->rows[static_cast<std::size_t>(y)];
            x0 = std::max<int>(x0, s.x0);
            x1 = std::min<int>(x1, s.x1);
            if (x0 > x1) continue;
        }
        const std::size_t at = static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x0);
        const std::size_t span = static_cast<std::size_t>(x1 - x0 + 1);
        if (std::memcmp(held.data() + at, now.data() + at, span) == 0) continue;
        std::memcpy(held.data() + at, now.data() + at, span);
        found.add(PixelBox{x0, y, x1, y});
    }
    if (found.empty()) return false;
    taken.add(found);
    return true;
}

}  // namespace

PC_HOT_PATH bool FrameHold::take(const FrameView& frame) {
    const PointerView pointer = pointer_to_draw(frame);
    const bool graphics = frame.pixels != nullptr;
    bool changed = !holds_ || frame_.graphics != graphics || frame_.cursor != frame.cursor ||
                   frame_.pointer != pointer || frame_.cells != frame.cells;
    // A new picture whenever the graphics screen comes on, even with the
    // pixels it had; the pixels held from before it went off are looked at whole.
    const bool comes_on = graphics && (!frame_.graphics || !holds_);
    if (comes_on) graphics_changed_.add(kWholeGraphicsScreen);
    if (graphics && (take_pixels(frame_.graphics_pixels, *frame.pixels, comes_on ? kWholeGraphicsScreen : frame.pixels_changed,
                                 comes_on ? nullptr : frame.pixels_changed_rows,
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

PC_HOT_PATH bool FrameHold::due(std::int64_t now_us, std::int64_t deadline_us) const {
    return unsent_ && (now_us < deadline_us || now_us - last_sent_us_ >= kPollFrameIntervalUs);
}

PC_HOT_PATH void FrameHold::sent(std::int64_t now_us) {
    unsent_ = false;
    last_sent_us_ = now_us;
}

}  // namespace pc
