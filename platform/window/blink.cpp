#include "platform/window/blink.h"

namespace pc::win {
namespace {

// Microseconds in 1000 s, the span kAdapterFramesPer1000s counts frames in.
constexpr __int128 kUsPer1000s = 1'000'000'000;

// a / b rounded down, for b > 0 (integer division rounds towards zero).
__int128 floor_div(__int128 a, __int128 b) { return a / b - (a % b != 0 && a < 0); }

// Adapter frames completed at time_us, exactly (in 128 bits, so no time
// overflows).
std::int64_t frames_at(std::int64_t time_us) {
    return static_cast<std::int64_t>(floor_div(static_cast<__int128>(time_us) * kAdapterFramesPer1000s, kUsPer1000s));
}

// The first microsecond at which frame has begun: the least time_us with
// frames_at(time_us) >= frame.
std::int64_t start_of_frame(std::int64_t frame) {
    return static_cast<std::int64_t>(
        -floor_div(-static_cast<__int128>(frame) * kUsPer1000s, kAdapterFramesPer1000s));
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
