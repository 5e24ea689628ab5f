/*
 * Reduces a picture of colour indices to terminal cells, each a block glyph in two colours.
 * SymbolArt::render cuts the picture into one pixel rectangle a cell, and render_cell chooses the
 * colours and a mask of lit blocks, which block_symbol turns into a character. The pixels of the
 * last render stay in last_, so a later call of the same shape redoes only the cells whose pixels
 * differ; last_ may therefore be updated only after the comparisons are done. picture_area stands
 * apart and only works out the size and place in cells.
 */
#include "platform/terminal/symbol_art.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pc::terminal {

namespace {

int blocks_across(SymbolSet set) { return set == SymbolSet::HalfBlocks ? 1 : 2; }
int blocks_down(SymbolSet set) { return set == SymbolSet::Sextants ? 3 : 2; }

// The edges of `n` equal parts of `size` pixels: part i is [edge(i), edge(i + 1)).
int edge(int i, int n, int size) { return static_cast<int>(static_cast<long long>(i) * size / n); }

// Covers the half-open rectangle [x0, x1) by [y0, y1), which must lie on the picture. Of 16
// pixels, 12 of colour 0, 3 of colour 15 and 1 of colour 4 give background 0 and foreground 15;
// the block with the lone pixel of colour 4 is lit too, in colour 15.
SymbolCell render_cell(const std::uint8_t* pixels, int width, int x0, int x1, int y0, int y1, SymbolSet set) {
    std::array<int, 16> count{};
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = x0; x < x1; ++x) ++count[row[x] & 15];
    }
    // The background: the commonest colour (ties to the lower number); the
    // foreground: the commonest of the rest.
    int bg = 0, fg = -1;
    for (int c = 1; c < 16; ++c)
        if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(bg)]) bg = c;
    for (int c = 0; c < 16; ++c)
        if (c != bg && count[static_cast<std::size_t>(c)] > 0 && (fg < 0 || count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(fg)]))
            fg = c;
    SymbolCell cell;
    cell.bg = static_cast<std::uint8_t>(bg);
    // A single colour fills the cell: the default blank on that background is enough.
    if (fg < 0) return cell;
    const int across = blocks_across(set), down = blocks_down(set);
    unsigned lit = 0;
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx) {
            // The blocks are measured from the cell's own corner. In a cell one pixel wide with
            // two blocks across, the left block is [0, 0), so it is empty and stays unlit, and the
            // right one takes the pixel.
            const int sx0 = x0 + edge(bx, across, x1 - x0), sx1 = x0 + edge(bx + 1, across, x1 - x0);
            const int sy0 = y0 + edge(by, down, y1 - y0), sy1 = y0 + edge(by + 1, down, y1 - y0);
            bool any = false;
            for (int y = sy0; y < sy1 && !any; ++y) {
                const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
                for (int x = sx0; x < sx1; ++x)
                    if ((row[x] & 15) != bg) {
                        any = true;
                        break;
                    }
            }
            // This bit order, row after row from the top left, is the one block_symbol's tables
            // are indexed by.
            if (any) lit |= 1u << (by * across + bx);
        }
    const unsigned all = (1u << (across * down)) - 1;
    if (lit == all) {
        // Wholly lit: a blank in the foreground colour says the same in fewer bytes.
        cell.bg = static_cast<std::uint8_t>(fg);
        return cell;
    }
    cell.glyph = block_symbol(set, lit);
    cell.fg = static_cast<std::uint8_t>(fg);
    return cell;
}

}  // namespace

// For 80 x 25 cells of 8 x 16 pixels, the full width would need 80 * 8 * 3 / 64 = 30 rows. That is
// more than 25, so the height becomes 25 and the width 25 * 16 * 4 / 24 = 66, with 7 columns free
// on the left. Without any columns or rows the area stays all zero.
PictureArea picture_area(int cols, int rows, int cell_w, int cell_h) {
    PictureArea a;
    if (cols <= 0 || rows <= 0) return a;
    if (cell_w <= 0 || cell_h <= 0) {
        cell_w = 1;
        cell_h = 2;
    }
    // Width : height in pixels = 4 : 3, so width_cells * cell_w * 3 = height_cells * cell_h * 4.
    long long w = cols, h = static_cast<long long>(cols) * cell_w * 3 / (4LL * cell_h);
    if (h > rows) {
        h = rows;
        w = static_cast<long long>(rows) * cell_h * 4 / (3LL * cell_w);
    }
    // The divisions round down and can reach 0 on a tiny terminal: one column of unknown cell size
    // gives a height of 3 / 8 = 0, raised here to 1.
    a.width = static_cast<int>(std::clamp<long long>(w, 1, cols));
    a.height = static_cast<int>(std::clamp<long long>(h, 1, rows));
    a.left = (cols - a.width) / 2;
    a.top = (rows - a.height) / 2;
    return a;
}

char32_t block_symbol(SymbolSet set, unsigned lit) {
    switch (set) {
    case SymbolSet::HalfBlocks: {
        static constexpr char32_t kHalves[4] = {U' ', U'\u2580', U'\u2584', U'\u2588'};
        return kHalves[lit & 3];
    }
    case SymbolSet::Quadrants: {
        // Bits 0 to 3 are top left, top right, bottom left and bottom right, so index 6 is the
        // diagonal U+259E.
        static constexpr char32_t kQuadrants[16] = {
            U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
            U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
        return kQuadrants[lit & 15];
    }
    case SymbolSet::Sextants: {
        lit &= 63;
        if (lit == 0) return U' ';
        if (lit == 63) return U'\u2588';
        // The sextant block skips the two halves the block elements have.
        if (lit == 21) return U'\u258C';
        if (lit == 42) return U'\u2590';
        // Blank has no place in the block either, hence the - 1, and each half passed shifts the
        // rest down by one more: 1 gives U+1FB00, 22 gives U+1FB14 and 62 gives U+1FB3B.
        return static_cast<char32_t>(0x1FB00 + lit - 1 - (lit > 21 ? 1 : 0) - (lit > 42 ? 1 : 0));
    }
    }
    return U' ';
}

// The reference returned is to the member cells_, so the next render changes what it shows.
const std::vector<SymbolCell>& SymbolArt::render(const std::uint8_t* pixels, int width, int height, int width_cells,
                                                 int height_cells, SymbolSet set, const PixelBox* changed) {
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // An empty last_, as before the first render or after one without a picture, fails the size
    // test and so forces every cell to be made.
    const bool again = last_.size() == size && width == width_ && height == height_ && width_cells == width_cells_ &&
                       height_cells == height_cells_ && set == set_;
    if (!again) {
        cells_.assign(static_cast<std::size_t>(std::max(width_cells, 0)) * static_cast<std::size_t>(std::max(height_cells, 0)), {});
        width_ = width;
        height_ = height;
        width_cells_ = width_cells;
        height_cells_ = height_cells;
        set_ = set;
    }
    if (!pixels || width <= 0 || height <= 0 || width_cells <= 0 || height_cells <= 0) {
        cells_.clear();
        last_.clear();
        return cells_;
    }
    // The box is relative to the last render, so it counts only when that render had the same
    // shape; otherwise it is ignored and the whole picture is done. Box corners are inclusive,
    // hence the - 1.
    if (again && changed) {
        render_within(pixels, changed->within(PixelBox{0, 0, width - 1, height - 1}));
        return cells_;
    }
    for (int r = 0; r < height_cells; ++r) {
        // With more cells than pixel rows some cells would get none, so each takes at least one: 3
        // rows over 6 cells put row 0 in both of the first two.
        const int y0 = edge(r, height_cells, height), y1 = std::max(edge(r + 1, height_cells, height), y0 + 1);
        // A row of cells whose pixels are all as they were is kept whole.
        if (again && y0 < height) {
            const std::size_t at = static_cast<std::size_t>(y0) * static_cast<std::size_t>(width);
            const std::size_t n = static_cast<std::size_t>(std::min(y1, height) - y0) * static_cast<std::size_t>(width);
            if (std::memcmp(pixels + at, last_.data() + at, n) == 0) continue;
        }
        for (int c = 0; c < width_cells; ++c) {
            const int x0 = edge(c, width_cells, width), x1 = std::max(edge(c + 1, width_cells, width), x0 + 1);
            if (again) {
                bool same = true;
                // A cell's pixels are not contiguous in memory, so they are compared one pixel row
                // at a time.
                for (int y = y0; y < std::min(y1, height) && same; ++y) {
                    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0);
                    same = std::memcmp(pixels + at, last_.data() + at, static_cast<std::size_t>(std::min(x1, width) - x0)) == 0;
                }
                if (same) continue;
            }
            cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_cells) + static_cast<std::size_t>(c)] =
                render_cell(pixels, width, x0, std::min(x1, width), y0, std::min(y1, height), set);
        }
    }
    last_.assign(pixels, pixels + size);
    return cells_;
}

// Relies on last_, cells_ and the stored sizes from an earlier render of the same shape, which
// render has checked.
void SymbolArt::render_within(const std::uint8_t* pixels, const PixelBox& box) {
    if (box.empty()) return;
    const std::size_t span = static_cast<std::size_t>(box.x1 - box.x0 + 1);
    auto same = [&](int y, int x0, std::size_t n) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x0);
        return std::memcmp(pixels + at, last_.data() + at, n) == 0;
    };
    for (int r = 0; r < height_cells_; ++r) {
        const int y0 = edge(r, height_cells_, height_), y1 = std::min(std::max(edge(r + 1, height_cells_, height_), y0 + 1), height_);
        // Cell ranges exclude their end while the box includes its own, hence <= on one side and >
        // on the other.
        if (y1 <= box.y0 || y0 > box.y1) continue;
        // A row of cells whose pixels in the box are as they were is kept
        // whole (a box around two changes holds the rows between them).
        bool row_same = true;
        for (int y = std::max(y0, box.y0); y < std::min(y1, box.y1 + 1) && row_same; ++y) row_same = same(y, box.x0, span);
        if (row_same) continue;
        for (int c = 0; c < width_cells_; ++c) {
            const int x0 = edge(c, width_cells_, width_), x1 = std::min(std::max(edge(c + 1, width_cells_, width_), x0 + 1), width_);
            if (x1 <= box.x0 || x0 > box.x1) continue;
            // Only the part of the cell inside the box is compared, as the rest is taken to be
            // unchanged.
            const int cx0 = std::max(x0, box.x0), cx1 = std::min(x1 - 1, box.x1);
            bool cell_same = true;
            for (int y = std::max(y0, box.y0); y < std::min(y1, box.y1 + 1) && cell_same; ++y)
                cell_same = same(y, cx0, static_cast<std::size_t>(cx1 - cx0 + 1));
            if (cell_same) continue;
            // The whole cell is rendered, not just its part in the box, because the colours are
            // chosen by counting all its pixels.
            cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_cells_) + static_cast<std::size_t>(c)] =
                render_cell(pixels, width_, x0, x1, y0, y1, set_);
        }
    }
    // The pixels rendered, for the next render's comparison.
    for (int y = box.y0; y <= box.y1; ++y) {
        // Copying waits until every cell is done: a pixel can belong to several cells, and an
        // early copy would make the later ones look unchanged.
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(box.x0);
        std::memcpy(last_.data() + at, pixels + at, span);
    }
}

}  // namespace pc::terminal
