/*
 * Stamps a fixed arrow bitmap straight into the frame's colour indices, skipping pixels that fall
 * off the screen, and returns the clipped box around it. The pixels underneath are overwritten and
 * not kept here.
 */
#include "platform/window/graphics_pointer.h"

#include <algorithm>
#include <array>

#include "platform/graphics/graphics_size.h"

namespace pc::win {
namespace {

constexpr std::uint8_t kBlack = 0, kWhite = 15;

// 'X' edge, 'o' inside, '.' untouched.
constexpr std::array<const char*, kArrowHeight> kArrow = {
    "X.........", "XX........", "XoX.......", "XooX......", "XoooX.....", "XooooX....",
    "XoooooX...", "XooooooX..", "XoooooooX.", "XooooooooX", "XooooXXXXX", "XooXooX...",
    "XoX.XooX..", "XX..XooX..", "X....XooX.", ".....XXXX.",
};

}  // namespace

Rect draw_graphics_pointer(std::span<std::uint8_t> pixels, Point tip) {
    for (int dy = 0; dy < kArrowHeight; ++dy) {
        const int y = tip.y + dy;
        if (y < 0 || y >= kGraphicsHeight) continue;
        for (int dx = 0; dx < kArrowWidth; ++dx) {
            const int x = tip.x + dx;
            const char mark = kArrow[dy][dx];
            if (x < 0 || x >= kGraphicsWidth || mark == '.') continue;
            pixels[static_cast<std::size_t>(y) * kGraphicsWidth + x] = mark == 'X' ? kBlack : kWhite;
        }
    }
    // Both corners are clamped before the subtraction, so the size cannot go negative: a tip at x
    // = 635 gives x0 = 635, x1 = 640 and a width of 5.
    const int x0 = std::clamp(tip.x, 0, kGraphicsWidth), y0 = std::clamp(tip.y, 0, kGraphicsHeight);
    const int x1 = std::clamp(tip.x + kArrowWidth, 0, kGraphicsWidth);
    const int y1 = std::clamp(tip.y + kArrowHeight, 0, kGraphicsHeight);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace pc::win
