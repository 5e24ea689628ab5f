#include "platform/graphics/raster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/hot_path.h"

namespace pc::raster {

PC_HOT_PATH GraphicsState& state() { return graphics_state(); }

PC_HOT_PATH bool drawable() {
    const GraphicsState& g = state();
    return g.active && g.pixels.size() == static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight;
}

void plot(long long x, long long y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight || !drawable()) return;
    GraphicsState& g = state();
    g.pixels[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)] = colour;
    const PixelBox at{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y)};
    g.changed.add(at);
    g.changed_rows.add(at);
    g.texts_unchecked.add(at);
}

namespace {

// floor(a / b) for b > 0.
template <class T>
T floor_div(T a, T b) {
    T q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// Walks the major axis only across the part that can be on the screen, and
// works out the minor coordinate of each step from the line's own slope
// (rounded half up), so a line off to one side costs no more than 640 steps
// and clipping never shifts a pixel. T is wide enough for 2 * da * db.
template <class T>
void walk(long long a1, long long b1, long long a2, long long b2, long long a_limit, long long b_limit,
          bool a_is_x, std::uint8_t colour) {
    const T da = a2 >= a1 ? static_cast<T>(a2) - a1 : static_cast<T>(a1) - a2;
    const T db = static_cast<T>(b2) - b1;
    const long long lo = std::max<long long>(std::min(a1, a2), 0);
    const long long hi = std::min<long long>(std::max(a1, a2), a_limit - 1);
    if (lo > hi) return;
    std::uint8_t* px = state().pixels.data();
    // b(k) = b1 + floor((2k*db + da) / (2da)): the quotient and remainder
    // once at the first visible step, then carried from step to step.
    const T den = 2 * (da == 0 ? 1 : da);
    const T step_num = da == 0 ? 0 : 2 * db;
    // Steps go from a1 towards a2: the first visible one is lo going up, hi going down.
    const int dir = a2 >= a1 ? 1 : -1;
    const long long first = dir > 0 ? lo : hi, count = hi - lo + 1;
    const T k0 = dir > 0 ? static_cast<T>(lo) - a1 : static_cast<T>(a1) - hi;
    // Divisions only where the line starts off the screen: |db| <= da on
    // the major axis, so one step moves the minor coordinate by -1, 0 or 1.
    T q = 0, r = da;  // 0 <= r < den
    if (k0 != 0 && da != 0) {
        const T num0 = 2 * k0 * db + da;
        q = floor_div<T>(num0, den);
        r = num0 - q * den;
    }
    T q_step = 0, r_step = step_num;
    if (step_num < 0) {
        q_step = -1;
        r_step = step_num + den;
    }
    if (r_step == den) {
        ++q_step;
        r_step = 0;
    }
    // Both coordinates move one way along the line: its first and last
    // pixels on the screen span the box of all it paints.
    long long first_x = -1, first_y = -1, last_x = -1, last_y = -1;
    for (long long n = 0; n < count; ++n) {
        const long long a = first + dir * n;
        const T b = b1 + q;
        if (b >= 0 && b < b_limit) {
            const long long x = a_is_x ? a : static_cast<long long>(b), y = a_is_x ? static_cast<long long>(b) : a;
            px[y * kGraphicsWidth + x] = colour;
            if (first_x < 0) {
                first_x = x;
                first_y = y;
            }
            last_x = x;
            last_y = y;
        }
        q += q_step;
        r += r_step;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
    if (first_x < 0) return;
    PixelBox painted;
    painted.add(static_cast<int>(first_x), static_cast<int>(first_y));
    painted.add(static_cast<int>(last_x), static_cast<int>(last_y));
    mark(painted);
}

}  // namespace

void draw_line(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
    if (!drawable()) return;
    const __int128 dx = static_cast<__int128>(x2) - x1, dy = static_cast<__int128>(y2) - y1;
    const __int128 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Lines of everyday length take 64-bit arithmetic; only lines reaching
    // far beyond the screen need 128 bits.
    const bool short_line = adx < (1LL << 29) && ady < (1LL << 29);
    if (adx >= ady) {
        if (short_line) walk<long long>(x1, y1, x2, y2, kGraphicsWidth, kGraphicsHeight, true, colour);
        else walk<__int128>(x1, y1, x2, y2, kGraphicsWidth, kGraphicsHeight, true, colour);
    } else {
        if (short_line) walk<long long>(y1, x1, y2, x2, kGraphicsHeight, kGraphicsWidth, false, colour);
        else walk<__int128>(y1, x1, y2, x2, kGraphicsHeight, kGraphicsWidth, false, colour);
    }
}

}  // namespace pc::raster
