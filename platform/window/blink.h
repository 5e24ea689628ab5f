// The blink clock of the PC's colour text adapter. The adapter counts
// frames at about 70 a second; the cursor changes every 8 frames and
// blinking text every 16, so the cursor blinks twice as fast as the text.
#pragma once
#include <cstdint>

namespace pc::win {

// 70.086 frames a second, as a whole number of frames in 1000 s, so that
// frames and instants convert exactly.
constexpr std::int64_t kAdapterFramesPer1000s = 70086;
constexpr double kAdapterFrameHz = kAdapterFramesPer1000s / 1000.0;
constexpr int kCursorHalfPeriodFrames = 8;
constexpr int kTextHalfPeriodFrames = 16;

struct BlinkPhase {
    bool cursor_on = true;  // the cursor's lines are drawn
    bool text_on = true;    // blinking characters show their ink
    bool operator==(const BlinkPhase&) const = default;
};

// The phase at time_us on the monotonic clock (both start on at time 0).
BlinkPhase blink_phase(std::int64_t time_us);

// The first instant after time_us at which the phase changes.
std::int64_t next_blink_change_us(std::int64_t time_us);

}  // namespace pc::win
