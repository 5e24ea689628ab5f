// One idle policy for programs that poll (kbhit, bioskey(1), the BIOS key
// check, the mouse driver's status), as PC emulators pace them: a few polls
// in each frame go straight through; the next one waits for input or for
// the end of the frame. A real wait (a key read, a pause) ends the run of
// polls. A loop that only polls then costs no CPU on a real clock, still
// sees a key within a frame, and moves an emulated clock forward.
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

// One poll: presents the screen and lets the backend deliver what has
// arrived. Past the frame's free polls it first waits, for input or for the
// frame's end. Every polling service goes through here.
void poll_input();

// A real wait happened (a key read, a pause): the next poll starts afresh.
void end_poll_run();

}  // namespace pc
