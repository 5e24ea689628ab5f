// Fill styles and bars. A bar paints every pixel it covers: the pattern's
// set bits in the fill colour, its clear bits in the background colour, so
// what a bar shows never depends on what was under it (and an empty fill
// erases). Pixel (x, y) takes bit x mod 8 of row y mod 8, whatever the bar's
// corner, so overlapping bars of one pattern line up.
#include <algorithm>
#include <cstring>

#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

namespace pc {

using raster::state;

void setfillstyle(int pattern, int color) {
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        state().result = grError;
        return;
    }
    state().fill = {pattern, raster::colour_index(color)};
}

void setfillpattern(const char* upattern, int color) {
    if (!upattern) {
        state().result = grError;
        return;
    }
    std::memcpy(state().user_pattern.data(), upattern, 8);
    state().fill = {USER_FILL, raster::colour_index(color)};
}

FillSettings getfillsettings() { return state().fill; }

void getfillpattern(char* upattern) {
    if (upattern) std::memcpy(upattern, state().user_pattern.data(), 8);
}

void bar(int left, int top, int right, int bottom) {
    if (!raster::drawable()) return;
    GraphicsState& g = state();
    const long long x0 = std::max(std::min(left, right), 0);
    const long long x1 = std::min(std::max(left, right), kGraphicsWidth - 1);
    const long long y0 = std::max(std::min(top, bottom), 0);
    const long long y1 = std::min(std::max(top, bottom), kGraphicsHeight - 1);
    if (x0 > x1 || y0 > y1) return;
    const FillPattern& pattern =
        g.fill.pattern == USER_FILL ? g.user_pattern : kFillPatterns[static_cast<std::size_t>(g.fill.pattern)];
    const std::uint8_t on = static_cast<std::uint8_t>(g.fill.color);
    const std::uint8_t off = static_cast<std::uint8_t>(g.bkcolor);
    // The eight rows of the pattern laid out along the screen once, then
    // copied into each row of the bar.
    std::uint8_t rows[8][kGraphicsWidth];
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < kGraphicsWidth; ++x)
            rows[r][x] = (pattern[static_cast<std::size_t>(r)] >> (7 - (x & 7))) & 1 ? on : off;
    const std::size_t span = static_cast<std::size_t>(x1 - x0 + 1);
    for (long long y = y0; y <= y1; ++y)
        std::memcpy(&g.pixels[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x0)], &rows[y & 7][x0], span);
    const PixelBox box{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    raster::mark(box);
    note_covered(g, box);
}

}  // namespace pc
