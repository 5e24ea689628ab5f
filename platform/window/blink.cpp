#include "platform/window/blink.h"

#include <cmath>

namespace pc::win {
namespace {

// Adapter frames completed at time_us.
std::int64_t frames_at(std::int64_t time_us) {
    return static_cast<std::int64_t>(std::floor(static_cast<double>(time_us) * kAdapterFrameHz / 1e6));
}

// The first microsecond at which frame has begun.
std::int64_t start_of_frame(std::int64_t frame) {
    auto us = static_cast<std::int64_t>(std::ceil(static_cast<double>(frame) * 1e6 / kAdapterFrameHz));
    while (frames_at(us) < frame) ++us;  // rounding never lets the phase lag its instant
    return us;
}

}  // namespace

BlinkPhase blink_phase(std::int64_t time_us) {
    const std::int64_t frame = frames_at(time_us);
    return {(frame / kCursorHalfPeriodFrames) % 2 == 0, (frame / kTextHalfPeriodFrames) % 2 == 0};
}

std::int64_t next_blink_change_us(std::int64_t time_us) {
    // The cursor's period divides the text's, so the cursor's next change is
    // the next change of either.
    const std::int64_t frame = frames_at(time_us);
    const std::int64_t next = (frame / kCursorHalfPeriodFrames + 1) * kCursorHalfPeriodFrames;
    return start_of_frame(next);
}

}  // namespace pc::win
