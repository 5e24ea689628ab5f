// The graphics screen as symbol art: each terminal cell shows a block
// symbol (half blocks, quadrants or sextants) in two of the 16 PC colours.
// A cell's background is the colour most of its pixels hold; every block
// that holds any other pixel is drawn in the commonest of the others, so a
// line one pixel wide never vanishes however far the picture is scaled down.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/drawn_text.h"

namespace pc::terminal {

enum class SymbolSet {
    HalfBlocks,  // 1 x 2 blocks: U+2580 and its kin, in every font
    Quadrants,   // 2 x 2 blocks: U+2596-U+259F, in most fonts
    Sextants,    // 2 x 3 blocks: U+1FB00-U+1FB3B (Unicode 13)
};

struct SymbolCell {
    char32_t glyph = U' ';
    std::uint8_t fg = 0, bg = 0;  // PC colours; fg means nothing for a blank
    bool operator==(const SymbolCell&) const = default;
};

// Where the picture stands on the terminal, in cells.
struct PictureArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PictureArea&) const = default;
};

// The largest area of a 4:3 picture on a terminal of cols x rows cells of
// cell_w x cell_h pixels each (0 when unknown: twice as high as wide), centred.
PictureArea picture_area(int cols, int rows, int cell_w, int cell_h);

// The symbol for a set of lit blocks (bit 0 the top-left block, row after
// row, two blocks a row); blank for none, a full block for all.
char32_t block_symbol(SymbolSet set, unsigned lit);

// Renders colour indices (width x height, row after row) into width_cells x
// height_cells cells. Cells whose pixels did not change since the last
// render (of the same size and set) are kept as they were; `changed`, when
// given, says where the pixels may differ from the last render's (nothing
// outside it is looked at), else every cell's pixels are compared.
class SymbolArt {
public:
    const std::vector<SymbolCell>& render(const std::uint8_t* pixels, int width, int height, int width_cells,
                                          int height_cells, SymbolSet set, const PixelBox* changed = nullptr);
    const std::vector<SymbolCell>& cells() const { return cells_; }

private:
    // Renders again the cells that hold any pixel of box (on the picture).
    void render_within(const std::uint8_t* pixels, const PixelBox& box);

    std::vector<std::uint8_t> last_;  // the pixels rendered last
    std::vector<SymbolCell> cells_;
    int width_ = 0, height_ = 0, width_cells_ = 0, height_cells_ = 0;
    SymbolSet set_ = SymbolSet::HalfBlocks;
};

}  // namespace pc::terminal
