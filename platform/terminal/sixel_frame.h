// The graphics screen as DEC sixel graphics, for terminals that show
// them, and how to tell that a terminal does.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// One picture of colour indices 0-15 (width x height, row after row) as a
// complete sixel sequence in the 16 PC colours (indices above 15 are
// folded into them); empty for no picture.
std::string sixel_frame(const std::uint8_t* pixels, int width, int height);

// True when a reply to the primary device attributes query (CSI c), such as
// "\x1b[?62;4;6c", lists 4 (sixel graphics) among the parameters after the
// first, which names the terminal's class.
bool device_attributes_offer_sixel(std::string_view reply);

}  // namespace pc
