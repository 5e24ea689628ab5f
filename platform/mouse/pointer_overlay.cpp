#include "platform/mouse/pointer_overlay.h"

#include "platform/graphics/graphics_state.h"
#include "platform/machine.h"

namespace pc {

void draw_text_pointer(ScreenCells& cells, const PointerView& pointer) {
    if (!pointer.shown || pointer.row < 0 || pointer.row >= kRows || pointer.col < 0 || pointer.col >= kCols)
        return;
    std::uint8_t& attr = cells[static_cast<std::size_t>(cell_offset(pointer.row, pointer.col) + 1)];
    attr = pointer_attr(attr);
}

void draw_graphics_pointer(std::vector<std::uint8_t>& pixels, const PointerView& pointer,
                           const PointerShape& shape) {
    if (!pointer.shown || pixels.size() < static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) return;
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
            const std::uint8_t kept = (shape.screen_mask[static_cast<std::size_t>(r)] & bit) ? px : 0;
            px = static_cast<std::uint8_t>(kept ^ ((shape.cursor_mask[static_cast<std::size_t>(r)] & bit) ? 0x0F : 0));
        }
    }
}

DrawnPointer::DrawnPointer(Machine& m, const PointerView& pointer) : machine_(m) {
    if (!pointer.shown) return;
    if (m.graphics.active) {
        std::vector<std::uint8_t>& px = m.graphics.pixels;
        if (px.size() < static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) return;
        left_ = pointer.x_px - m.mouse.shape.hot_x;
        top_ = pointer.y_px - m.mouse.shape.hot_y;
        under_.assign(static_cast<std::size_t>(kPointerRows) * 16, 0);
        for (int r = 0; r < kPointerRows; ++r)
            for (int c = 0; c < 16; ++c) {
                const int x = left_ + c, y = top_ + r;
                if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight)
                    under_[static_cast<std::size_t>(r * 16 + c)] =
                        px[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)];
            }
        draw_graphics_pointer(px, pointer, m.mouse.shape);
        pixels_ = true;
    } else if (pointer.row >= 0 && pointer.row < kRows && pointer.col >= 0 && pointer.col < kCols) {
        attr_ = m.screen.cells[static_cast<std::size_t>(cell_offset(pointer.row, pointer.col) + 1)];
        draw_text_pointer(m.screen.cells, pointer);
        text_ = true;
        left_ = pointer.col;
        top_ = pointer.row;
    }
}

DrawnPointer::~DrawnPointer() {
    if (text_) {
        machine_.screen.cells[static_cast<std::size_t>(cell_offset(top_, left_) + 1)] = attr_;
    } else if (pixels_) {
        std::vector<std::uint8_t>& px = machine_.graphics.pixels;
        for (int r = 0; r < kPointerRows; ++r)
            for (int c = 0; c < 16; ++c) {
                const int x = left_ + c, y = top_ + r;
                if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight)
                    px[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)] =
                        under_[static_cast<std::size_t>(r * 16 + c)];
            }
    }
}

}  // namespace pc
