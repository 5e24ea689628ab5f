/*
 * Works in two stages: a frame is first drawn as colour indices into pixels_, at the emulated
 * screen's own size, and the parts that differ from the last paint are then scaled into the
 * target. paint() decides whether everything is redrawn, lets paint_text() or paint_graphics()
 * update pixels_, and turns the rectangles they return into window rectangles. Both keep what they
 * drew in the members, and the next frame is compared against that.
 */
#include "platform/window/screen_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/graphics_size.h"
#include "platform/window/graphics_pointer.h"
#include "platform/window/text_renderer.h"

namespace pc::win {
namespace {

// Past this many changed rectangles one rectangle around them all is cheaper.
constexpr std::size_t kMaxRects = 32;

// Needs at least one rectangle, since front() is read unchecked. {0,0,8,16} and {16,32,8,16} give
// {0,0,24,48}.
Rect bounding(const std::vector<Rect>& rects) {
    int x0 = rects.front().x, y0 = rects.front().y, x1 = x0 + rects.front().w, y1 = y0 + rects.front().h;
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Size screen_size(bool graphics) {
    return graphics ? Size{kGraphicsWidth, kGraphicsHeight} : Size{kTextWidth, kTextHeight};
}

std::vector<Rect> ScreenPainter::paint(const HeldFrame& frame, BlinkPhase phase, const MappedPalette& colours,
                                       std::uint32_t bar_colour, const Target& target) {
    const Size screen = screen_size(frame.graphics);
    // Text and graphics screens differ in height, so a switch between them shows up here as a new
    // screen size and the two are never compared with each other.
    const bool full = !valid_ || target.size != target_size_ || screen != screen_;
    if (full) {
        screen_ = screen;
        target_size_ = target.size;
        place_ = fit_screen(screen_, target.size);
        // Sized before either painter runs: both index into this buffer without checking its
        // length.
        pixels_.assign(static_cast<std::size_t>(screen_.w) * screen_.h, 0);
    }
    std::vector<Rect> parts = frame.graphics ? paint_graphics(frame, full) : paint_text(frame, phase, full);
    valid_ = true;
    if (full) {
        fill_outside(place_, bar_colour, target);
        scale_into(pixels_, screen_, {0, 0, screen_.w, screen_.h}, colours, place_, target);
        return {{0, 0, target.size.w, target.size.h}};
    }
    // Unchanged pixels inside the merged rectangle are merely scaled again, which is harmless
    // because pixels_ holds the whole screen.
    if (parts.size() > kMaxRects) parts = {bounding(parts)};
    std::vector<Rect> changed;
    for (const Rect& part : parts) {
        scale_into(pixels_, screen_, part, colours, place_, target);
        const Rect out = window_rect_of(part, screen_, place_);
        if (out.w > 0 && out.h > 0) changed.push_back(out);
    }
    return changed;
}

std::vector<Rect> ScreenPainter::paint_text(const HeldFrame& frame, BlinkPhase phase, bool full) {
    // -1 matches no row or column, so a hidden pointer needs no test of its own below.
    const int pointer_row = frame.pointer.shown ? frame.pointer.row : -1;
    const int pointer_col = frame.pointer.shown ? frame.pointer.col : -1;
    // Rows whose bytes are as painted and that neither cursor nor pointer
    // (where they were, where they are) nor a turn of the text's blink
    // touch cannot look different: they are passed over whole.
    const bool text_blink_turned = phase.text_on != phase_.text_on;
    const bool cursor_moved = frame.cursor.row != cursor_.row || frame.cursor.col != cursor_.col ||
                              frame.cursor.shape != cursor_.shape || phase.cursor_on != phase_.cursor_on;
    const auto row_may_differ = [&](int row) {
        if (full) return true;
        if (cursor_moved && (row == frame.cursor.row || row == cursor_.row)) return true;
        if (row == pointer_row || row == pointer_row_) return true;
        const int from = cell_offset(row, 0), to = cell_offset(row + 1, 0);
        if (!std::equal(frame.cells.begin() + from, frame.cells.begin() + to, cells_.begin() + from)) return true;
        // Attributes are the odd bytes. Only cells with bit 7 set change when the text phase
        // turns.
        if (text_blink_turned)
            for (int i = from + 1; i < to; i += 2)
                if (frame.cells[i] & 0x80) return true;
        return false;
    };
    std::vector<Rect> parts;
    for (int row = 0; row < kRows; ++row) {
        if (!row_may_differ(row)) continue;
        int first = -1, last = -1;
        for (int col = 0; col < kCols; ++col) {
            const CellLook now = look_of(frame.cells, frame.cursor, row == pointer_row && col == pointer_col,
                                         phase, row, col);
            // The old look is rebuilt from the saved cells, cursor, pointer and phase. If a cursor
            // moves from column 3 to 7 in row 2, only those two cells are redrawn, but the row's
            // single rectangle spans both: {24, 32, 40, 16}.
            if (!full && now == look_of(cells_, cursor_, row == pointer_row_ && col == pointer_col_, phase_,
                                        row, col))
                continue;
            draw_cell(font_, now, row, col, pixels_);
            if (first < 0) first = col;
            last = col;
        }
        if (first >= 0)
            parts.push_back({first * kGlyphWidth, row * kGlyphHeight, (last - first + 1) * kGlyphWidth,
                             kGlyphHeight});
    }
    // Saved only after the loop, because every row's comparison still needs the previous values.
    cells_ = frame.cells;
    cursor_ = frame.cursor;
    phase_ = phase;
    pointer_row_ = pointer_row;
    pointer_col_ = pointer_col;
    blinks_ = screen_blinks(font_, frame.cells, frame.cursor);
    return parts;
}

std::vector<Rect> ScreenPainter::paint_graphics(const HeldFrame& frame, bool full) {
    const std::size_t size = static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight;
    composed_.assign(size, 0);
    // A short frame leaves the remaining pixels at 0, and a long one is cut at the screen's size.
    std::copy_n(frame.graphics_pixels.begin(), std::min(size, frame.graphics_pixels.size()), composed_.begin());
    if (frame.pointer.shown) draw_graphics_pointer(composed_, {frame.pointer.x_px, frame.pointer.y_px});
    // Runs of rows that changed, each one rectangle as wide as the screen.
    std::vector<Rect> parts;
    int run_start = -1;
    // Runs one step past the last row so that a run reaching the bottom is closed too: with rows
    // 478 and 479 changed, y = 480 pushes {0, 478, 640, 2}.
    for (int y = 0; y <= kGraphicsHeight; ++y) {
        const bool changed = y < kGraphicsHeight &&
                             (full || std::memcmp(&composed_[static_cast<std::size_t>(y) * kGraphicsWidth],
                                                  &pixels_[static_cast<std::size_t>(y) * kGraphicsWidth],
                                                  kGraphicsWidth) != 0);
        if (changed && run_start < 0) run_start = y;
        if (!changed && run_start >= 0) {
            parts.push_back({0, run_start, kGraphicsWidth, y - run_start});
            run_start = -1;
        }
    }
    // The new picture becomes the remembered one without a copy. This must follow the loop, which
    // still reads the old picture from pixels_.
    pixels_.swap(composed_);
    blinks_ = false;  // the graphics screen has no blinking cursor or text
    return parts;
}

}  // namespace pc::win
