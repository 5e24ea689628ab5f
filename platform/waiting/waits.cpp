// The real waits: for a key, and for a time.
#include "platform/backend.h"
#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "platform/waiting/waiting.h"

namespace pc {
namespace {

// How long after the previous pause ended a new one still counts from that
// end (the program only drew in between).
constexpr std::int64_t kDrawingAllowanceUs = 5000;

}  // namespace

PC_HOT_PATH void wait_until_key() {
    end_poll_run();
    present_screen();
    while (!key_waiting()) wait_for_events(kNoDeadline);
}

void pause(unsigned milliseconds) {
    // A pause is a real wait; a pause of nothing is not (a loop of polls and
    // zero pauses is still only polling).
    if (milliseconds > 0) end_poll_run();
    present_screen();
    Backend& b = backend();
    std::int64_t start = b.now_us();
    std::int64_t& previous = waiting_state().last_pause_end;
    if (previous <= start && start < previous + kDrawingAllowanceUs) start = previous;
    const std::int64_t deadline = start + static_cast<std::int64_t>(milliseconds) * 1000;
    previous = deadline;
    // The backend keeps reading keys into the buffer while we wait.
    while (b.now_us() < deadline) wait_for_events(deadline);
}

}  // namespace pc
