// The PC speaker: one tone at a time, switched on and off.
#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/waiting/waiting.h"

namespace pc {

int& current_tone() { return console_state().tone_hz; }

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

}  // namespace pc
