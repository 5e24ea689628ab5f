// The graphics screen as DEC sixel graphics, for terminals that show
// them, and how to tell that a terminal does.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// One picture of colour indices 0-15 (width x height, row after row) as a
// complete sixel sequence in the 16 PC colours (indices above 15 are
// folded into them); empty for no picture.
std::string sixel_frame(const std::uint8_t* pixels, int width, int height);

// Sixel pictures of a screen that changes a little from one to the next:
// the characters of each band of six rows are kept from the last picture
// and made again only where rows changed. Each picture is sixel_frame's,
// byte for byte.
class SixelFrames {
public:
    // The picture of these pixels, whose rows first_changed..last_changed
    // (inclusive; none when first_changed > last_changed) may differ from
    // the last call's. Every band is made afresh after forget() or at a
    // change of size.
    std::string frame(const std::uint8_t* pixels, int width, int height, int first_changed, int last_changed);
    void forget() { bands_.clear(); }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::string> bands_;  // each band's characters, its separator included
    std::vector<std::uint8_t> bits_;  // the band being made: a colour's rows at each column
};

// True when a reply to the primary device attributes query (CSI c), such as
// "\x1b[?62;4;6c", lists 4 (sixel graphics) among the parameters after the
// first, which names the terminal's class.
bool device_attributes_offer_sixel(std::string_view reply);

}  // namespace pc
