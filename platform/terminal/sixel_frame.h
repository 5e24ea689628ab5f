// The graphics screen as DEC sixel graphics (through libsixel), for
// terminals that show them, and how to tell that a terminal does.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// One picture of colour indices 0-15 (width x height, row after row) as a
// complete sixel sequence in the 16 PC colours; empty when encoding fails
// (or libsixel, opened on first use, cannot be loaded).
// (libsixel 1.10 starts a picture of fewer than 6 rows one band low; the
// graphics screen has 480.)
std::string sixel_frame(const std::uint8_t* pixels, int width, int height);

// True when a reply to the primary device attributes query (CSI c), such as
// "\x1b[?62;4;6c", lists 4 (sixel graphics) among the parameters after the
// first, which names the terminal's class.
bool device_attributes_offer_sixel(std::string_view reply);

}  // namespace pc
