/*
 * Puts the pointer into a frame's text cells or pixels, changing the buffer it is given in place.
 * Drawing twice on the same buffer would invert twice, so each frame needs a fresh copy.
 */
#include "platform/mouse/pointer_overlay.h"

#include "platform/graphics/graphics_state.h"

namespace pc {

void draw_text_pointer(ScreenCells& cells, const PointerView& pointer) {
    if (!pointer.shown || pointer.row < 0 || pointer.row >= kRows || pointer.col < 0 || pointer.col >= kCols)
        return;
    // The attribute is the byte after the character; 07h there becomes 70h.
    std::uint8_t& attr = cells[static_cast<std::size_t>(cell_offset(pointer.row, pointer.col) + 1)];
    attr = pointer_attr(attr);
}

void draw_graphics_pointer(std::vector<std::uint8_t>& pixels, const PointerView& pointer,
                           const PointerShape& shape) {
    if (!pointer.shown || pixels.size() < static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) return;
    // May be negative: with x_px 5 and hot_x 7, left is -2 and columns 0 and 1 are skipped.
    const int left = pointer.x_px - shape.hot_x;
    const int top = pointer.y_px - shape.hot_y;
    for (int r = 0; r < kPointerRows; ++r) {
        const int y = top + r;
        if (y < 0 || y >= kGraphicsHeight) continue;
        for (int c = 0; c < 16; ++c) {
            const int x = left + c;
            if (x < 0 || x >= kGraphicsWidth) continue;
            const std::uint16_t bit = static_cast<std::uint16_t>(0x8000u >> c);
            std::uint8_t& px = pixels[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)];
            // With both mask bits set, colour 3 is kept and becomes 3 ^ 15 = 12.
            const std::uint8_t kept = (shape.screen_mask[static_cast<std::size_t>(r)] & bit) ? px : 0;
            px = static_cast<std::uint8_t>(kept ^ ((shape.cursor_mask[static_cast<std::size_t>(r)] & bit) ? 0x0F : 0));
        }
    }
}

}  // namespace pc
