/*
 * Draws two bars closing on a box, blocking the caller until both step counters reach meet.
 */
#include "tools/curtains.h"

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"

void close_curtains(int left, int top, int right, int bottom, int i, int j, int meet, int hz_per_i,
                    int hz_base) {
    // The side that arrives first runs past meet: 5 and 80 meeting at 40 take 40 steps, so the
    // left bar's last edge is 43 * 8 = 344.
    while (i < meet || j > meet) {
        pc::bar(left, top, (i - 1) * 8, bottom);
        pc::delay(10);
        pc::bar((j - 1) * 8, top, right, bottom);
        pc::sound(static_cast<unsigned>(hz_per_i * i + hz_base));
        pc::delay(10);
        pc::nosound();
        ++i;
        --j;
    }
}
