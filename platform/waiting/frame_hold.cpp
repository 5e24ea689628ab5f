#include "platform/waiting/frame_hold.h"

namespace pc {
namespace {

PointerView pointer_to_draw(const FrameView& frame) {
    return frame.pointer.shown && !frame.pointer_drawn ? frame.pointer : PointerView{};
}

bool same(const HeldFrame& held, const FrameView& frame, const PointerView& pointer) {
    return held.graphics == (frame.pixels != nullptr) && held.cells == frame.cells && held.cursor == frame.cursor &&
           held.pointer == pointer && (!frame.pixels || held.graphics_pixels == *frame.pixels);
}

}  // namespace

bool FrameHold::take(const FrameView& frame) {
    const PointerView pointer = pointer_to_draw(frame);
    if (holds_ && same(frame_, frame, pointer)) return false;
    frame_.cells = frame.cells;
    frame_.cursor = frame.cursor;
    frame_.graphics = frame.pixels != nullptr;
    if (frame.pixels) frame_.graphics_pixels = *frame.pixels;
    // Texts are drawn pixels: the same pixels carry the same texts.
    if (frame.pixels && frame.texts) frame_.graphics_texts = *frame.texts;
    else frame_.graphics_texts.clear();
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
