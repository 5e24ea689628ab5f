// A string typed out on the graphics screen, one character every 16 pixels.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/effects.h"

void displayMe(int x, int y, const char* ch, int delayTime) {
    if (!ch) ch = "";
    const std::size_t len = std::strlen(ch);
    const unsigned pause = delayTime > 0 ? static_cast<unsigned>(delayTime) : 0u;
    // The terminator's step draws nothing and only waits.
    for (std::size_t i = 0; i <= len; ++i) {
        const char d[2] = {ch[i], '\0'};
        const long long at = static_cast<long long>(x) + 16LL * static_cast<long long>(i) + 8;
        pc::outtextxy(static_cast<int>(std::min<long long>(at, INT_MAX)), y, d);
        pc::delay(pause);
    }
}
