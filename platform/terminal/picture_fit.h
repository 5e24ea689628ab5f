// The graphics screen scaled down for a terminal too small in pixels to hold
// it whole (sixel pictures are drawn pixel for pixel): as large as fits at
// its own 4:3 shape, never enlarged.
#pragma once
#include <cstdint>
#include <vector>

namespace pc::terminal {

struct FittedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour indices, row after row
};

// The size a width x height picture takes in a space of room_w x room_h
// pixels (0 for a side that is unknown: no limit there).
FittedPicture fitted_size(int width, int height, int room_w, int room_h);

// pixels (width x height) scaled to the fitted size. Each pixel of the result
// covers a part of the picture; while those parts are at most two pixels
// each way (scaled by half or less), the part's least common colour present
// wins, so that one-pixel lines and letters' strokes stay; beyond that the
// commonest does.
FittedPicture fit_picture(const std::uint8_t* pixels, int width, int height, int room_w, int room_h);

}  // namespace pc::terminal
