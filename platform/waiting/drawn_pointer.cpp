#include "platform/waiting/drawn_pointer.h"

#include "platform/hot_path.h"
#include "platform/mouse/pointer_overlay.h"

namespace pc {

namespace {

// The shape's 16 pixels wide square at (left, top), as much as is on the screen.
PixelBox shape_box(int left, int top) {
    return PixelBox{left, top, left + 15, top + kPointerRows - 1}.within(kWholeGraphicsScreen);
}

// Calls f(screen pixel, saved pixel) for each pixel of that square that is on
// the screen: one walk for saving what the pointer covers and putting it back.
template <typename F>
void each_pixel_under(std::vector<std::uint8_t>& px, std::vector<std::uint8_t>& under, int left, int top, F f) {
    for (int r = 0; r < kPointerRows; ++r)
        for (int c = 0; c < 16; ++c) {
            const int x = left + c, y = top + r;
            if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight)
                f(px[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)],
                  under[static_cast<std::size_t>(r * 16 + c)]);
        }
}

}  // namespace

PC_HOT_PATH DrawnPointer::DrawnPointer(Screen& screen, GraphicsState& graphics, const PointerShape& shape,
                           const PointerView& pointer)
    : screen_(screen), graphics_(graphics) {
    if (!pointer.shown) return;
    if (graphics.active) {
        std::vector<std::uint8_t>& px = graphics.pixels;
        if (px.size() < static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) return;
        left_ = pointer.x_px - shape.hot_x;
        top_ = pointer.y_px - shape.hot_y;
        under_.assign(static_cast<std::size_t>(kPointerRows) * 16, 0);
        each_pixel_under(px, under_, left_, top_, [](std::uint8_t& shown, std::uint8_t& saved) { saved = shown; });
        draw_graphics_pointer(px, pointer, shape);
        graphics.changed.add(shape_box(left_, top_));
        graphics.changed_rows.add(shape_box(left_, top_));
        pixels_ = true;
    } else if (pointer.row >= 0 && pointer.row < kRows && pointer.col >= 0 && pointer.col < kCols) {
        attr_ = screen.cells[static_cast<std::size_t>(cell_offset(pointer.row, pointer.col) + 1)];
        draw_text_pointer(screen.cells, pointer);
        text_ = true;
        left_ = pointer.col;
        top_ = pointer.row;
    }
}

PC_HOT_PATH DrawnPointer::~DrawnPointer() {
    if (text_) {
        screen_.cells[static_cast<std::size_t>(cell_offset(top_, left_) + 1)] = attr_;
    } else if (pixels_) {
        each_pixel_under(graphics_.pixels, under_, left_, top_,
                         [](std::uint8_t& shown, std::uint8_t& saved) { shown = saved; });
        // Put back after the frame went out: the next frame shows it gone.
        graphics_.changed.add(shape_box(left_, top_));
        graphics_.changed_rows.add(shape_box(left_, top_));
    }
}

}  // namespace pc
