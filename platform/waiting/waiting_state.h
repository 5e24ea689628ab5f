// What the waiting policy carries from one wait to the next: the run of
// polls since the program last really waited, and when the last pause
// ended. A plain value, so a fresh machine starts with no run and no pause.
#pragma once
#include <cstdint>

namespace pc {

// One frame of polling, and the polls a frame lets through without waiting.
constexpr std::int64_t kPollFrameUs = 10000;
constexpr int kFreePollsPerFrame = 4;

// What the pacing carries from one poll to the next.
struct PollPacing {
    int polls_in_frame = 0;            // polls since the frame began (0: no frame yet)
    std::int64_t frame_start_us = 0;   // when the frame began, on the backend's clock
};

struct WaitingState {
    PollPacing polling;                          // the run of polls since the last real wait
    std::int64_t last_pause_end = INT64_MIN;     // when the last pause ended, on the backend's clock
};

// The machine's waiting state.
WaitingState& waiting_state();

}  // namespace pc
