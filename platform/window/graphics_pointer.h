// The mouse driver's pointer on the graphics screen: the arrow, white with
// a black edge, its tip on the pointer's pixel.
#pragma once
#include <cstdint>
#include <span>

#include "platform/window/screen_fit.h"

namespace pc::win {

constexpr int kArrowWidth = 10, kArrowHeight = 16;

// Draws the arrow into 640x480 colour indices; returns the rectangle it may
// cover (clipped to the screen).
Rect draw_graphics_pointer(std::span<std::uint8_t> pixels, Point tip);

}  // namespace pc::win
