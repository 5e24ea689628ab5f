/*
 * Draws a picture of colour indices into a window buffer at a different size, and paints the bars
 * around it. The window rectangle of a part is found by rounding up, the counterpart of the
 * rounding down that picks each window pixel's source, so neighbouring parts meet without gaps or
 * overlap. Because of that, a changed part can be redrawn alone and still line up with the rest.
 */
#include "platform/window/pixel_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pc::win {
namespace {

// The first window pixel of an axis whose screen pixel is at least v:
// window pixel w shows screen pixel floor((w - origin) * size / extent).
int first_window_pixel(int v, int size, int origin, int extent) {
    // This is v * extent / size rounded up, with a 64-bit product to avoid overflow. For size 640,
    // extent 960 and v = 3 it gives (2880 + 639) / 640 = 5: window pixel 4 still shows 4 * 640 /
    // 960 = 2, and pixel 5 is the first to show 3.
    const std::int64_t n = static_cast<std::int64_t>(v) * extent;
    return origin + static_cast<int>((n + size - 1) / size);
}

void fill_rect(Rect r, std::uint32_t colour, const Target& t) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, t.size.w);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, t.size.h);
    for (int y = y0; y < y1; ++y) std::fill(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch_pixels + x0,
                                            t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch_pixels + x1, colour);
}

}  // namespace

Span window_span(int from, int to, int size, int origin, int extent) {
    return {first_window_pixel(from, size, origin, extent), first_window_pixel(to, size, origin, extent)};
}

Rect window_rect_of(Rect part, Size screen, Rect place) {
    const Span xs = window_span(part.x, part.x + part.w, screen.w, place.x, place.w);
    const Span ys = window_span(part.y, part.y + part.h, screen.h, place.y, place.h);
    return {xs.begin, ys.begin, xs.end - xs.begin, ys.end - ys.begin};
}

void scale_into(std::span<const std::uint8_t> src, Size screen, Rect part, const MappedPalette& colours,
                Rect place, const Target& t) {
    const Rect out = window_rect_of(part, screen, place);
    const int x0 = std::max(out.x, 0), x1 = std::min(out.x + out.w, t.size.w);
    const int y0 = std::max(out.y, 0), y1 = std::min(out.y + out.h, t.size.h);
    // An empty place also ends here, before the divisions by its width and height.
    if (x0 >= x1 || y0 >= y1) return;
    // The screen column of each window column, worked out once for the rectangle.
    std::vector<int> column(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        column[x - x0] = static_cast<int>(static_cast<std::int64_t>(x - place.x) * screen.w / place.w);
    int last_row = -1;
    const std::uint32_t* last_line = nullptr;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* line = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch_pixels;
        const int row = static_cast<int>(static_cast<std::int64_t>(y - place.y) * screen.h / place.h);
        if (row == last_row && last_line) {
            // The same screen row again: copy the window line just drawn.
            std::memcpy(line + x0, last_line + x0, sizeof(std::uint32_t) * static_cast<std::size_t>(x1 - x0));
            continue;
        }
        const std::uint8_t* from = src.data() + static_cast<std::ptrdiff_t>(row) * screen.w;
        // The mask keeps the index within the 16 palette entries.
        for (int x = x0; x < x1; ++x) line[x] = colours[from[column[x - x0]] & 0x0F];
        last_row = row;
        last_line = line;
    }
}

// With place inside the window, the top and bottom bars take the full width and the side bars only
// the height of place, so no pixel is filled twice.
void fill_outside(Rect place, std::uint32_t colour, const Target& t) {
    fill_rect({0, 0, t.size.w, place.y}, colour, t);
    fill_rect({0, place.y + place.h, t.size.w, t.size.h - place.y - place.h}, colour, t);
    fill_rect({0, place.y, place.x, place.h}, colour, t);
    fill_rect({place.x + place.w, place.y, t.size.w - place.x - place.w, place.h}, colour, t);
}

}  // namespace pc::win
