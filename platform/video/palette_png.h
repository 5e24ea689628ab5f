// A picture of at most 16 colours as an indexed PNG, made for a terminal
// that is sent the graphics screen several times a second: 4 bits a pixel,
// rows unfiltered, compressed by a deflate of our own that looks only for
// repeats of the byte before (runs of one colour) and of the row above
// (what did not change from one row to the next), in deflate's fixed codes.
// On what programs draw (large areas of one colour, thin lines, letters)
// that is many times faster than a general PNG writer's filters and
// searches; letters cost more bytes than a full search would give.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace pc {

// The PNG file of width x height pixels (row after row, each a colour index:
// its low four bits) in `palette` (0xRRGGBB, 1 to 16 colours); "" when the
// size or the palette cannot be written.
std::string palette_png(const std::uint8_t* pixels, int width, int height, std::span<const std::uint32_t> palette);

}  // namespace pc
