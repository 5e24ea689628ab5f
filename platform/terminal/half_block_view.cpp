#include "platform/terminal/half_block_view.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pc {

const char* const kHalfBlockNotice = "The full picture needs --window or a sixel terminal.";

namespace {

// Where to read the source along one axis for each of `out` picture pixels
// (up to 4 points evenly inside each one's part of the `in` source pixels),
// so a frame costs the same however large the picture is.
struct Samples {
    std::vector<int> start;  // out + 1 entries into points
    std::vector<int> points;
};
Samples samples(long long out, long long in) {
    Samples s;
    for (long long i = 0; i < out; ++i) {
        s.start.push_back(static_cast<int>(s.points.size()));
        const long long lo = i * in / out, hi = std::max(lo + 1, (i + 1) * in / out);
        const long long n = std::min<long long>(4, hi - lo);
        for (long long k = 0; k < n; ++k) s.points.push_back(static_cast<int>(lo + ((2 * k + 1) * (hi - lo)) / (2 * n)));
    }
    s.start.push_back(static_cast<int>(s.points.size()));
    return s;
}

// The commonest colour at the sample points of picture pixel (px, py); ties
// go to the lower colour number.
std::uint8_t commonest(const std::uint8_t* pixels, int width, const Samples& xs, const Samples& ys, int px, int py) {
    std::array<std::uint8_t, 16> count{};
    std::uint8_t best = 0, best_count = 0;
    for (int j = ys.start[static_cast<std::size_t>(py)]; j < ys.start[static_cast<std::size_t>(py) + 1]; ++j) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(ys.points[static_cast<std::size_t>(j)]) * static_cast<std::size_t>(width);
        for (int i = xs.start[static_cast<std::size_t>(px)]; i < xs.start[static_cast<std::size_t>(px) + 1]; ++i) {
            const std::uint8_t c = row[xs.points[static_cast<std::size_t>(i)]] & 15;
            const std::uint8_t n = ++count[c];
            if (n > best_count || (n == best_count && c < best)) {
                best = c;
                best_count = n;
            }
        }
    }
    return best;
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
    const Samples xs = samples(out_w, width), ys = samples(out_h, height);
    for (int r = 0; r < v.height; ++r)
        for (int c = 0; c < v.width; ++c) {
            HalfBlockCell& cell = v.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(v.width) + static_cast<std::size_t>(c)];
            cell.upper = commonest(pixels, width, xs, ys, c, 2 * r);
            // An odd height leaves the last lower half black.
            cell.lower = 2LL * r + 1 < out_h ? commonest(pixels, width, xs, ys, c, 2 * r + 1) : 0;
        }
    return v;
}

}  // namespace pc
