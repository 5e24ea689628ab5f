// A text stacked into a stepped block of offset copies in changing colours.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/effects.h"

namespace {
int to_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

void blink_txt(int startrow, int endrow, const char* text, int size) {
    using namespace pc;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
    const long long len = text ? static_cast<long long>(std::strlen(text)) : 0;
    // The first phase runs while character i is not the terminator; an i
    // before or past the text has no character and counts as the end.
    long long i = startrow;
    while (i >= 0 && i < len) {
        delay(100);
        setcolor(to_int((i + 5) & 15));
        outtextxy(to_int(i + 1), to_int(i - 1), text);
        ++i;
    }
    while (i > endrow) {
        --i;
        delay(100);
        setcolor(to_int((i - 5) & 15));
        outtextxy(to_int(i - 5), to_int(i + 1), text);
    }
}
