#include "platform/terminal/half_block_view.h"

#include <algorithm>
#include <array>

namespace pc {

const char* const kHalfBlockNotice = "The full picture needs --window or a sixel terminal.";

namespace {

// The commonest colour of the source rectangle [x0, x1) x [y0, y1), read on
// a grid of at most 4 x 4 points, so a frame costs the same however large
// the picture is. Ties go to the lower colour number.
std::uint8_t commonest(const std::uint8_t* pixels, int width, int x0, int x1, int y0, int y1) {
    std::array<int, 16> count{};
    const int sx = std::max(1, (x1 - x0) / 4), sy = std::max(1, (y1 - y0) / 4);
    for (int y = y0 + (y1 - y0 - 1) % sy / 2; y < y1; y += sy)
        for (int x = x0 + (x1 - x0 - 1) % sx / 2; x < x1; x += sx)
            ++count[pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & 15];
    return static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
}

}  // namespace

HalfBlockView half_block_view(const std::uint8_t* pixels, int width, int height, int cols, int rows) {
    HalfBlockView v;
    v.cols = std::max(cols, 0);
    v.rows = std::max(rows, 0);
    v.notice = kHalfBlockNotice;
    if (!pixels || width <= 0 || height <= 0 || v.cols == 0 || v.rows < 2) return v;
    // Picture pixels available: every column, two per row above the notice.
    const long long avail_w = v.cols, avail_h = 2LL * (v.rows - 1);
    // The largest size of the picture's shape that fits, never enlarged.
    long long out_w = width, out_h = height;
    if (out_w > avail_w || out_h > avail_h) {
        if (avail_w * height <= avail_h * width) {
            out_w = avail_w;
            out_h = std::max(1LL, avail_w * height / width);
        } else {
            out_h = avail_h;
            out_w = std::max(1LL, avail_h * width / height);
        }
    }
    v.width = static_cast<int>(out_w);
    v.height = static_cast<int>((out_h + 1) / 2);
    v.left = static_cast<int>((avail_w - out_w) / 2);
    v.top = static_cast<int>((v.rows - 1 - v.height) / 2);
    v.cells.resize(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
    auto span = [](long long i, long long out, long long in) { return static_cast<int>(i * in / out); };
    for (int r = 0; r < v.height; ++r)
        for (int c = 0; c < v.width; ++c) {
            const int x0 = span(c, out_w, width), x1 = std::max(x0 + 1, span(c + 1, out_w, width));
            HalfBlockCell& cell = v.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(v.width) + static_cast<std::size_t>(c)];
            for (int half = 0; half < 2; ++half) {
                const long long py = 2LL * r + half;
                std::uint8_t colour = 0;
                if (py < out_h) {
                    const int y0 = span(py, out_h, height), y1 = std::max(y0 + 1, span(py + 1, out_h, height));
                    colour = commonest(pixels, width, x0, x1, y0, y1);
                }
                (half ? cell.lower : cell.upper) = colour;
            }
        }
    return v;
}

}  // namespace pc
