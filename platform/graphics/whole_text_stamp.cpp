/*
 * Turns a text's pixels, given one by one, into sorted column offsets per row, then stores them on
 * the screen wherever the text is drawn. The calls go start, then add for each pixel, which marks
 * mask_, then finish, which builds rows_ and dx_ from the marks; paint reads only those two lists.
 * unpainted answers the opposite question from mask_ and keeps its last answer.
 */
#include "platform/graphics/whole_text_stamp.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/graphics_size.h"

namespace pc {

bool WholeTextStamp::start(long long x0, long long y0, long long x1, long long y1) {
    *this = WholeTextStamp{};
    if (x1 < x0 || y1 < y0) return true;  // no pixels at all
    const long long w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Each side is tested before the product, so w * h cannot overflow however large the box is.
    if (w > kMostArea || h > kMostArea || w * h > kMostArea) return false;
    // Offsets are stored as 32-bit numbers: far beyond any screen, they could not be.
    if (x0 < INT32_MIN / 2 || x1 > INT32_MAX / 2 || y0 < INT32_MIN / 2 || y1 > INT32_MAX / 2) return false;
    x0_ = x0;
    y0_ = y0;
    width_ = w;
    height_ = h;
    mask_.assign(static_cast<std::size_t>(w * h), 0);
    return true;
}

void WholeTextStamp::finish() {
    for (long long my = 0; my < height_; ++my) {
        const std::uint8_t* row = mask_.data() + my * width_;
        const std::uint32_t begin = static_cast<std::uint32_t>(dx_.size());
        for (long long mx = 0; mx < width_; ++mx)
            if (row[mx]) dx_.push_back(static_cast<std::int32_t>(x0_ + mx));
        // A row without pixels gets no entry, so paint can read a row's first and last offset
        // without testing for an empty range.
        if (dx_.size() > begin) rows_.push_back({static_cast<int>(y0_ + my), begin, static_cast<std::uint32_t>(dx_.size())});
    }
}

void WholeTextStamp::paint(long long x, long long y, std::uint8_t colour, std::uint8_t* pixels,
                           std::vector<std::uint32_t>* ink, PixelBox& ink_box) const {
    if (ink) ink->resize(dx_.size());
    std::uint32_t* out = ink ? ink->data() : nullptr;
    std::size_t n = 0;
    ink_box = PixelBox{};
    int ix0 = kGraphicsWidth, ix1 = -1, iy0 = -1, iy1 = -1;
    auto below = [](std::int32_t offset, long long limit) { return offset < limit; };
    for (const Row& row : rows_) {
        const long long sy = y + row.dy;
        if (sy < 0) continue;
        if (sy >= kGraphicsHeight) break;
        const std::int32_t* first = dx_.data() + row.begin;
        const std::int32_t* last = dx_.data() + row.end;
        // The row's pixels that fall between the screen's left and right edges.
        if (x + *first < 0) first = std::lower_bound(first, last, -x, below);
        if (first != last && x + last[-1] >= kGraphicsWidth) last = std::lower_bound(first, last, kGraphicsWidth - x, below);
        if (first == last) continue;
        // With x = -5 and offsets 3, 5 and 9, the search above drops 3, and the others land in
        // columns 0 and 4. base may lie before the row's start; only base plus a kept offset is a
        // valid index.
        const long long base = sy * kGraphicsWidth + x;
        if (out) {
            for (const std::int32_t* p = first; p != last; ++p) {
                const std::uint32_t at = static_cast<std::uint32_t>(base + *p);
                pixels[at] = colour;
                out[n++] = at;
            }
        } else {
            for (const std::int32_t* p = first; p != last; ++p) pixels[base + *p] = colour;
            n += static_cast<std::size_t>(last - first);
        }
        ix0 = std::min(ix0, static_cast<int>(x + *first));
        ix1 = std::max(ix1, static_cast<int>(x + last[-1]));
        if (iy0 < 0) iy0 = static_cast<int>(sy);
        iy1 = static_cast<int>(sy);
    }
    if (ink) ink->resize(n);
    if (n > 0) ink_box = PixelBox{ix0, iy0, ix1, iy1};
}

const std::vector<std::int32_t>& WholeTextStamp::unpainted(int left, int right, int bottom, int step_x, int step_y) const {
    const std::array<int, 5> grid{left, right, bottom, step_x, step_y};
    if (grid == grid_) return unpainted_;
    // The list is rebuilt in place, so a reference returned earlier shows the new grid's points.
    grid_ = grid;
    unpainted_.clear();
    for (int y = 0; y <= bottom; y += step_y) {
        // The text is taken to stand at (0, 0), so a grid point at x = -2 in row 1 is stored as
        // kGraphicsWidth - 2. Both steps must be positive for the loops to advance.
        const TextMaskRow mask = mask_row(0, 0, y);
        for (int x = left; x <= right; x += step_x) {
            const bool painted = mask.bytes && x >= mask.left && x < mask.left + mask.width && mask.bytes[x - mask.left] != mask.clear;
            if (!painted) unpainted_.push_back(y * kGraphicsWidth + x);
        }
    }
    return unpainted_;
}

}  // namespace pc
