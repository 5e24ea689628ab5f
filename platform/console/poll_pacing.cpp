#include "platform/console/poll_pacing.h"

#include "platform/backend.h"
#include "platform/console/console_state.h"
#include "platform/machine.h"
#include "platform/machine_events.h"

namespace pc {

void poll_input() {
    present_screen();
    Backend& b = backend();
    PollPacing& p = machine().console.polling;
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

void end_poll_run() { machine().console.polling = PollPacing{}; }

}  // namespace pc
