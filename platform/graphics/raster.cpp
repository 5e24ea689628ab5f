#include "platform/graphics/raster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/machine.h"

namespace pc::raster {

GraphicsState& state() { return machine().graphics; }

bool drawable() {
    const GraphicsState& g = state();
    return g.active && g.pixels.size() == static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight;
}

void plot(long long x, long long y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight || !drawable()) return;
    state().pixels[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)] = colour;
}

namespace {

// floor(a / b) for b > 0.
__int128 floor_div(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// Walks the major axis only across the part that can be on the screen, and
// works out the minor coordinate of each step from the line's own slope
// (rounded half up), so a line off to one side costs no more than 640 steps
// and clipping never shifts a pixel.
void walk(long long a1, long long b1, long long a2, long long b2, long long a_limit,
          long long b_limit, bool a_is_x, std::uint8_t colour) {
    const long long step = a2 >= a1 ? 1 : -1;
    const __int128 da = a2 >= a1 ? static_cast<__int128>(a2) - a1 : static_cast<__int128>(a1) - a2;
    const __int128 db = static_cast<__int128>(b2) - b1;
    const long long lo = std::max<long long>(std::min(a1, a2), 0);
    const long long hi = std::min<long long>(std::max(a1, a2), a_limit - 1);
    for (long long a = lo; a <= hi; ++a) {
        const __int128 k = step > 0 ? static_cast<__int128>(a) - a1 : static_cast<__int128>(a1) - a;
        const __int128 b = b1 + (da == 0 ? 0 : floor_div(2 * k * db + da, 2 * da));
        if (b < 0 || b >= b_limit) continue;
        const long long bb = static_cast<long long>(b);
        if (a_is_x) plot(a, bb, colour);
        else plot(bb, a, colour);
    }
}

}  // namespace

void draw_line(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
    if (!drawable()) return;
    const __int128 dx = static_cast<__int128>(x2) - x1, dy = static_cast<__int128>(y2) - y1;
    const __int128 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx >= ady) walk(x1, y1, x2, y2, kGraphicsWidth, kGraphicsHeight, true, colour);
    else walk(y1, x1, y2, x2, kGraphicsHeight, kGraphicsWidth, false, colour);
}

}  // namespace pc::raster
