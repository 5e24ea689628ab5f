/*
 * Works out where the screen sits in a window and maps window points back onto it. The rectangle
 * from fit_screen is the place that window_to_screen expects; an empty one sends every point to
 * (0, 0).
 */
#include "platform/window/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace pc::win {

Rect fit_screen(Size screen, Size window) {
    if (screen.w <= 0 || screen.h <= 0 || window.w <= 0 || window.h <= 0) return {};
    // The tighter axis decides: 640x400 in 1500x1000 gives min(2, 2) = 2, shown as 1280x800 at
    // (110, 100).
    const int scale = std::min(window.w / screen.w, window.h / screen.h);
    Size shown{screen.w * scale, screen.h * scale};
    if (scale == 0) {
        // Smaller than the screen itself: keep its shape, fill one side.
        const std::int64_t by_width = static_cast<std::int64_t>(window.w) * screen.h;
        const std::int64_t by_height = static_cast<std::int64_t>(window.h) * screen.w;
        // Compares window.w / screen.w with window.h / screen.h by cross-multiplying, so no
        // fraction is lost; the side with the smaller ratio is filled.
        if (by_width <= by_height) shown = {window.w, std::max(1, static_cast<int>(by_width / screen.w))};
        else shown = {std::max(1, static_cast<int>(by_height / screen.h)), window.h};
    }
    return {(window.w - shown.w) / 2, (window.h - shown.h) / 2, shown.w, shown.h};
}

int default_scale(Size screen, Size desktop) {
    if (screen.w <= 0 || screen.h <= 0) return 1;
    const int fits = std::min(desktop.w / screen.w, desktop.h / screen.h);
    if (fits <= 2) return std::max(fits, 1);
    // A largest fit of 4 opens at 3, and one of 3 opens at 2.
    return fits - 1;
}

Point window_to_screen(Rect place, Size screen, Point p) {
    if (place.w <= 0 || place.h <= 0) return {};
    const auto map = [](int v, int origin, int extent, int size) {
        const std::int64_t scaled = static_cast<std::int64_t>(v - origin) * size / extent;
        return static_cast<int>(std::clamp<std::int64_t>(scaled, 0, size - 1));
    };
    // A point left of or above the screen divides to a negative number: the clamp takes it to 0.
    const int x = p.x < place.x ? 0 : map(p.x, place.x, place.w, screen.w);
    const int y = p.y < place.y ? 0 : map(p.y, place.y, place.h, screen.h);
    return {x, y};
}

}  // namespace pc::win
