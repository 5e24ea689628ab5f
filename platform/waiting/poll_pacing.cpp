// The pacing of a run of polls.
#include "platform/backend.h"
#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "platform/waiting/waiting.h"

namespace pc {

void poll_input() {
    present_screen();
    Backend& b = backend();
    PollPacing& p = waiting_state().polling;
    const std::int64_t now = b.now_us();
    // A program that spends a frame or more between two polls is working,
    // not spinning: its polls are never held back.
    if (p.polls_in_frame == 0 || now - p.frame_start_us >= kPollFrameUs) {
        p.frame_start_us = now;
        p.polls_in_frame = 0;
    }
    if (p.polls_in_frame < kFreePollsPerFrame) {
        ++p.polls_in_frame;
        wait_for_events(now);  // takes what has arrived, without waiting
        return;
    }
    // Nothing but polls this frame: sleep out its rest unless input comes first.
    wait_for_events(p.frame_start_us + kPollFrameUs);
    p.polls_in_frame = 0;
}

std::optional<std::uint16_t> poll_key() {
    poll_input();
    return peek_key();
}

PC_HOT_PATH void end_poll_run() { waiting_state().polling = PollPacing{}; }

}  // namespace pc
