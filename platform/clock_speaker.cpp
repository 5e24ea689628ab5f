// Time, pauses, the speaker and the end of the program.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/console_state.h"

namespace pc {

int& current_tone() {
    static int hz = 0;
    return hz;
}

std::int64_t& last_delay_deadline() {
    static std::int64_t deadline = INT64_MIN;
    return deadline;
}

// A pause that begins just after the previous one ended (the program only
// drew in between) is counted from that end: a step of drawing and a pause
// then takes the pause's length, whatever the drawing cost.
constexpr std::int64_t kDrawingAllowanceUs = 5000;

void delay(unsigned milliseconds) {
    present_screen();
    Backend& b = backend();
    std::int64_t start = b.now_us();
    const std::int64_t previous = last_delay_deadline();
    if (previous <= start && start < previous + kDrawingAllowanceUs) start = previous;
    const std::int64_t deadline = start + static_cast<std::int64_t>(milliseconds) * 1000;
    last_delay_deadline() = deadline;
    // The backend keeps reading keys into the buffer while we wait.
    while (b.now_us() < deadline) b.wait(deadline);
}

void sleep(unsigned seconds) { delay(seconds * 1000u); }

long time_seconds() { return static_cast<long>(backend().now_us() / 1000000); }

void sound(unsigned hz) {
    int f = hz > 0 && hz < 100000 ? static_cast<int>(hz) : 0;
    if (f == current_tone()) return;
    current_tone() = f;
    // What was drawn before the tone is on screen when it starts.
    if (f) present_screen();
    backend().tone(f);
}

void nosound() {
    if (current_tone() == 0) return;
    current_tone() = 0;
    backend().tone(0);
}

void exit(int code) {
    nosound();
    throw ProgramExit{code};
}

}  // namespace pc
