// Texts of the graphics screen placed on the cells of its symbol art: each
// text at the cell nearest to where it was drawn, in its colour. Texts drawn
// one after another along a line (a string typed out letter by letter, a
// prompt and the stars after it) are set side by side as one line of
// characters, however wide their font draws them.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/drawn_text.h"

namespace pc::terminal {

struct TextCell {
    int row = 0, col = 0;  // in the picture's cells
    char32_t ch = U' ';
    std::uint8_t colour = 15;
    std::size_t text = 0;  // which of the texts it belongs to
    bool operator==(const TextCell&) const = default;
};

// texts: oldest first, on a picture of width x height pixels shown in
// width_cells x height_cells cells. Cells off the picture are left out; where
// two texts want one cell the later one keeps it.
std::vector<TextCell> text_cells(const std::vector<const DrawnText*>& texts, int width, int height, int width_cells,
                                 int height_cells);

}  // namespace pc::terminal
