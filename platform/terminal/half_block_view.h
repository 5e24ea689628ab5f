// The graphics screen on a terminal without sixel graphics: each cell shows
// two pixels stacked, as the upper half block U+2580 with the upper pixel in
// the foreground colour and the lower one in the background colour. The
// picture is scaled down to fit the terminal (square pixels kept, centred),
// and the last row says how to see it whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct HalfBlockCell {
    std::uint8_t upper = 0, lower = 0;  // PC colours 0-15
};

struct HalfBlockView {
    int cols = 0, rows = 0;       // the whole terminal
    int left = 0, top = 0;        // where the picture starts (cells)
    int width = 0, height = 0;    // the picture's size in cells
    std::vector<HalfBlockCell> cells;  // width * height, row after row
    std::string notice;           // for the terminal's last row
    const HalfBlockCell& at(int row, int col) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)];
    }
};

extern const char* const kHalfBlockNotice;

// Scales a picture of colour indices (width x height, row after row) into a
// terminal of cols x rows cells. Each picture pixel of the view shows the
// colour seen most often in the part of the picture it covers.
HalfBlockView half_block_view(const std::uint8_t* pixels, int width, int height, int cols, int rows);

}  // namespace pc
