// What the graphics calls share: the machine's graphics screen, colour
// numbers folded into 0..15, and pixel and line plotting that clips at the
// screen's edges. Coordinates here are 64-bit, so a caller may add offsets
// to any int coordinate without overflow.
#pragma once
#include <cstdint>

#include "platform/graphics/graphics_state.h"

namespace pc::raster {

GraphicsState& state();

// True while the screen is open and its pixel buffer is whole.
bool drawable();

// A colour number as the adapter takes it: its low four bits.
constexpr std::uint8_t colour_index(long long color) { return static_cast<std::uint8_t>(color & 15); }

// Notes that the pixels in `box` (on the screen) were drawn since the last
// present, and since the texts were last checked.
inline void mark(const PixelBox& box) {
    GraphicsState& g = state();
    g.changed.add(box);
    g.changed_rows.add(box);
    g.texts_unchecked.add(box);
}

// One pixel; nothing outside the screen.
void plot(long long x, long long y, std::uint8_t colour);

// The pixels of the straight line from (x1, y1) to (x2, y2), both ends
// included, that lie on the screen. Which pixels a line has does not
// depend on how much of it is visible.
void draw_line(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour);

}  // namespace pc::raster
