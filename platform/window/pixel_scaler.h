// Copies part of the emulated screen (colour indices) into a window's
// 32-bit pixels at its place, by nearest neighbour: at a whole scale every
// screen pixel becomes a crisp square block.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/window/screen_fit.h"

namespace pc::win {

// The 16 colours as the window's pixel format has them.
using MappedPalette = std::array<std::uint32_t, 16>;

struct Target {
    std::uint32_t* pixels;
    int pitch_pixels;  // pixels from one row to the next
    Size size;
};

// The window pixels that show screen pixels [from, to) of one axis, when
// the screen's extent of size is shown over extent window pixels from origin.
struct Span {
    int begin = 0, end = 0;
};
Span window_span(int from, int to, int size, int origin, int extent);

// The window rectangle that shows screen rectangle part.
Rect window_rect_of(Rect part, Size screen, Rect place);

// Draws screen rectangle part (of screen, colour indices) into target at place.
void scale_into(std::span<const std::uint8_t> screen_pixels, Size screen, Rect part, const MappedPalette& colours,
                Rect place, const Target& target);

// Fills the window outside place with colour (the black bars).
void fill_outside(Rect place, std::uint32_t colour, const Target& target);

}  // namespace pc::win
