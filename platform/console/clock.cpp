// The machine's clock: pauses and the time of day.
#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/console/poll_pacing.h"
#include "platform/machine.h"
#include "platform/machine_events.h"

namespace pc {

std::int64_t& last_delay_deadline() { return machine().console.last_delay_deadline; }

// A pause that begins just after the previous one ended (the program only
// drew in between) is counted from that end: a step of drawing and a pause
// then takes the pause's length, whatever the drawing cost.
constexpr std::int64_t kDrawingAllowanceUs = 5000;

void delay(unsigned milliseconds) {
    // A pause is a real wait; a pause of nothing is not (a loop of polls and
    // zero pauses is still only polling).
    if (milliseconds > 0) end_poll_run();
    present_screen();
    Backend& b = backend();
    std::int64_t start = b.now_us();
    const std::int64_t previous = last_delay_deadline();
    if (previous <= start && start < previous + kDrawingAllowanceUs) start = previous;
    const std::int64_t deadline = start + static_cast<std::int64_t>(milliseconds) * 1000;
    last_delay_deadline() = deadline;
    // The backend keeps reading keys into the buffer while we wait.
    while (b.now_us() < deadline) wait_for_events(deadline);
}

void sleep(unsigned seconds) { delay(seconds * 1000u); }

long time_seconds() { return static_cast<long>(backend().now_us() / 1000000); }

}  // namespace pc
