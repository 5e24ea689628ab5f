// The graphics screen as symbol art: the picture's area on the terminal,
// the block symbols, and thin lines that stay visible when scaled down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/graphics_state.h"
#include "platform/terminal/symbol_art.h"

namespace {

using pc::terminal::PictureArea;
using pc::terminal::SymbolArt;
using pc::terminal::SymbolCell;
using pc::terminal::SymbolSet;

TEST(PictureAreaTest, AsLargeAsTheTerminalAllowsAtFourToThree) {
    struct Case {
        int cols, rows, cell_w, cell_h;
        PictureArea area;
    };
    for (const Case& c : {
             Case{80, 25, 0, 0, {7, 0, 66, 25}},     // cells twice as high as wide (unknown)
             Case{80, 25, 8, 16, {7, 0, 66, 25}},
             Case{80, 60, 8, 16, {0, 15, 80, 30}},  // a tall terminal: the width decides
             Case{80, 25, 10, 10, {23, 0, 33, 25}},  // square cells
             Case{200, 50, 9, 18, {33, 0, 133, 50}},
             Case{1, 1, 0, 0, {0, 0, 1, 1}},
             Case{0, 25, 0, 0, {0, 0, 0, 0}},
         })
        EXPECT_EQ(pc::terminal::picture_area(c.cols, c.rows, c.cell_w, c.cell_h), c.area) << c.cols << "x" << c.rows;
}

TEST(BlockSymbolTest, EachSetNamesItsBlocks) {
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::HalfBlocks, 1), U'\u2580');
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::HalfBlocks, 2), U'\u2584');
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Quadrants, 1), U'\u2598');  // upper left
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Quadrants, 8), U'\u2597');  // lower right
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Quadrants, 6), U'\u259E');  // upper right and lower left
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Quadrants, 5), U'\u258C');  // left half
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Sextants, 1), U'\U0001FB00');
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Sextants, 20), U'\U0001FB13');
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Sextants, 21), U'\u258C');  // the left column: a half block
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Sextants, 22), U'\U0001FB14');
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Sextants, 42), U'\u2590');
    EXPECT_EQ(pc::terminal::block_symbol(SymbolSet::Sextants, 62), U'\U0001FB3B');
    for (SymbolSet set : {SymbolSet::HalfBlocks, SymbolSet::Quadrants, SymbolSet::Sextants})
        EXPECT_EQ(pc::terminal::block_symbol(set, 0), U' ');
}

std::vector<std::uint8_t> screen(std::uint8_t colour) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(pc::kGraphicsWidth) * pc::kGraphicsHeight, colour);
}
// The cell shows the colour: as its lit blocks, or wholly.
bool shows(const SymbolCell& cell, int colour) { return (cell.glyph != U' ' && cell.fg == colour) || cell.bg == colour; }

void put(std::vector<std::uint8_t>& px, int x, int y, std::uint8_t c) {
    px[static_cast<std::size_t>(y) * pc::kGraphicsWidth + static_cast<std::size_t>(x)] = c;
}

TEST(SymbolArtTest, AOnePixelLineStaysVisibleInEverySet) {
    for (SymbolSet set : {SymbolSet::HalfBlocks, SymbolSet::Quadrants, SymbolSet::Sextants}) {
        std::vector<std::uint8_t> px = screen(7);
        for (int x = 0; x < pc::kGraphicsWidth; ++x) put(px, x, 201, 1);  // a horizontal line
        for (int y = 0; y < pc::kGraphicsHeight; ++y) put(px, 333, y, 4);  // a vertical one
        SymbolArt art;
        const std::vector<SymbolCell>& cells = art.render(px.data(), 640, 480, 66, 25, set);
        ASSERT_EQ(cells.size(), 66u * 25u);
        const int line_row = 201 * 25 / 480, line_col = 333 * 66 / 640;
        for (int c = 0; c < 66; ++c) {
            if (c == line_col) continue;
            const SymbolCell& cell = cells[static_cast<std::size_t>(line_row * 66 + c)];
            EXPECT_EQ(cell.bg, 7);
            EXPECT_TRUE(shows(cell, 1)) << c;
        }
        for (int r = 0; r < 25; ++r) {
            if (r == line_row) continue;
            const SymbolCell& cell = cells[static_cast<std::size_t>(r * 66 + line_col)];
            EXPECT_TRUE(shows(cell, 4)) << r;
            // Two columns of blocks a cell: the line lights one of them.
            if (set != SymbolSet::HalfBlocks) {
                EXPECT_EQ(cell.bg, 7) << r;
            }
        }
        // Away from the lines: plain grey.
        EXPECT_EQ(cells[0], (SymbolCell{U' ', 0, 7}));
    }
}

TEST(SymbolArtTest, TheLitBlocksAreWhereTheLineIs) {
    std::vector<std::uint8_t> px = screen(0);
    // A cell of 80 x 48 cells is 8 x 10 pixels: a line in the cell's upper
    // left quarter, another in its lower right.
    put(px, 1, 1, 14);
    put(px, 6, 8, 14);
    SymbolArt art;
    EXPECT_EQ(art.render(px.data(), 640, 480, 80, 48, SymbolSet::Quadrants)[0], (SymbolCell{U'\u259A', 14, 0}));
    EXPECT_EQ(art.render(px.data(), 640, 480, 80, 48, SymbolSet::HalfBlocks)[0], (SymbolCell{U' ', 0, 14}))
        << "both halves lit: a blank in the line's colour";
    // A wholly lit cell of the majority colour is a plain blank.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 10; ++y) put(px, x, y, 14);
    EXPECT_EQ(art.render(px.data(), 640, 480, 80, 48, SymbolSet::Sextants)[0], (SymbolCell{U' ', 0, 14}));
}

TEST(SymbolArtTest, OnlyChangedCellsAreWorkedOutAgain) {
    std::vector<std::uint8_t> px = screen(1);
    SymbolArt art;
    art.render(px.data(), 640, 480, 66, 25, SymbolSet::Quadrants);
    put(px, 639, 479, 15);
    const std::vector<SymbolCell>& cells = art.render(px.data(), 640, 480, 66, 25, SymbolSet::Quadrants);
    EXPECT_EQ(cells.back().fg, 15);
    EXPECT_EQ(cells.back().glyph, U'\u2597');
    EXPECT_EQ(cells[0], (SymbolCell{U' ', 0, 1}));
    // Another size or set starts afresh.
    EXPECT_EQ(art.render(px.data(), 640, 480, 33, 12, SymbolSet::HalfBlocks).size(), 33u * 12u);
    EXPECT_EQ(art.cells().back().glyph, U'\u2584');
}

}  // namespace
