// The machine's clock: pauses and the time of day.
#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/waiting/waiting.h"

namespace pc {

void delay(unsigned milliseconds) { pause(milliseconds); }

void sleep(unsigned seconds) { delay(seconds * 1000u); }

long time_seconds() { return static_cast<long>(backend().now_us() / 1000000); }

}  // namespace pc
