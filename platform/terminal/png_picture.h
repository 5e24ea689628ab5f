// The graphics screen as a PNG inside the escape sequences of the two
// terminals that take whole images: kitty's graphics protocol and iTerm2's
// inline images. Both show the picture scaled to a given number of cells at
// the cursor, which does not move.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::terminal {

std::string base64(std::string_view bytes);

// The picture (colour indices, width x height) as an indexed PNG in the PC
// palette; empty when encoding fails.
std::string png_of(const std::uint8_t* pixels, int width, int height);

// kitty: transmit and show image 1 as placement 1 over cols x rows cells,
// replacing the last one; chunks of 4096 base64 bytes; no replies (q=2).
std::string kitty_picture(std::string_view png, int cols, int rows);
// kitty: take the picture away (image 1 and its data).
std::string kitty_remove();

// iTerm2: one inline image over cols x rows cells.
std::string iterm_picture(std::string_view png, int cols, int rows);

}  // namespace pc::terminal
