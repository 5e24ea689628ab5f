// A whole text's pixels at one font, size and direction, as offsets from the
// point it is drawn at. Which pixels a text paints does not depend on where
// it stands (only which of them fall on the screen), so a text drawn again
// elsewhere (a moving text, a text erased and drawn again) is painted from
// the offsets made the first time: a store a pixel, its ink gathered as it
// is painted, instead of drawing it aside and looking for what it painted.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/drawn_text.h"

namespace pc {

// Which pixels of one screen row a text painted: those at x in [left, left +
// width) whose byte bytes[x - left] is not `clear`; none where bytes is null.
struct TextMaskRow {
    const std::uint8_t* bytes = nullptr;
    long long left = 0, width = 0;
    std::uint8_t clear = 0;
};

class WholeTextStamp {
public:
    // The most pixels the box around a stamp's offsets may hold; a larger
    // text is drawn without one.
    static constexpr long long kMostArea = 640LL * 480;

    // Starts a stamp whose offsets lie in the box (x0, y0)-(x1, y1), edges
    // included. False, leaving the stamp empty, when the box is too large.
    bool start(long long x0, long long y0, long long x1, long long y1);
    // Pixel (dx, dy) of the text, inside the box; a pixel added twice is one.
    void add(long long dx, long long dy) {
        mask_[static_cast<std::size_t>((dy - y0_) * width_ + (dx - x0_))] = 1;
    }
    // Done adding: the offsets are put in order (row by row, left to right).
    void finish();

    // Paints the text's pixels that fall on the screen (kGraphicsWidth x
    // kGraphicsHeight) with the text at (x, y). Their indices (y * width +
    // x) go to `ink` (when given) in the order of the screen's rows, and
    // their box to `ink_box` (empty for none).
    void paint(long long x, long long y, std::uint8_t colour, std::uint8_t* pixels, std::vector<std::uint32_t>* ink,
               PixelBox& ink_box) const;

    // Which pixels of screen row py the text at (x, y) paints.
    TextMaskRow mask_row(long long x, long long y, int py) const {
        const long long my = py - y - y0_;
        if (my < 0 || my >= height_) return {};
        return {mask_.data() + my * width_, x + x0_, width_, 0};
    }

    // The screen offsets (y * kGraphicsWidth + x, from the text's point) of
    // the points of a grid that the text does not paint: columns from
    // `left` to `right` by step_x, rows from 0 to `bottom` by step_y. Made
    // the first time a grid is asked for, kept while the same one is.
    const std::vector<std::int32_t>& unpainted(int left, int right, int bottom, int step_x, int step_y) const;

    std::size_t size() const { return dx_.size(); }

private:
    struct Row {
        int dy;
        std::uint32_t begin, end;  // its offsets in dx_, left to right
    };
    long long x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> mask_;  // width_ x height_: 1 where the text paints
    std::vector<Row> rows_;
    std::vector<std::int32_t> dx_;
    // The last grid asked of unpainted(), and its points.
    mutable std::array<int, 5> grid_{0, -1, -1, 0, 0};
    mutable std::vector<std::int32_t> unpainted_;
};

}  // namespace pc
