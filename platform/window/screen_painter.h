// Keeps a window's pixels showing the emulated screen: it remembers what it
// last drew, and on each paint draws only the cells (or graphics rows) whose
// look changed, scaled into the window, and says which window rectangles
// changed, so that only those go to the display. A new window size, or a
// switch between text and graphics, repaints everything, bars included.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/waiting/frame_hold.h"
#include "platform/window/blink.h"
#include "platform/window/pc_font.h"
#include "platform/window/pixel_scaler.h"
#include "platform/window/screen_fit.h"

namespace pc::win {

// The emulated screen's size in pixels: 640x400 text, 640x480 graphics.
Size screen_size(bool graphics);

class ScreenPainter {
public:
    explicit ScreenPainter(const PcFont& font) : font_(font) {}

    // Brings target up to date with frame at this blink phase. Returns the
    // window rectangles that changed (none when nothing did).
    std::vector<Rect> paint(const HeldFrame& frame, BlinkPhase phase, const MappedPalette& colours,
                            std::uint32_t bar_colour, const Target& target);

    // The next paint draws everything (the window's pixels were lost).
    void invalidate() { valid_ = false; }

    // The screen as last painted, one colour index a pixel.
    const std::vector<std::uint8_t>& screen_pixels() const { return pixels_; }
    Size screen() const { return screen_; }
    Rect place() const { return place_; }
    // Whether what was last painted changes with the blink phase.
    bool blinks() const { return blinks_; }

private:
    std::vector<Rect> paint_text(const HeldFrame& frame, BlinkPhase phase, bool full);
    std::vector<Rect> paint_graphics(const HeldFrame& frame, bool full);

    const PcFont& font_;
    bool valid_ = false;
    Size target_size_{};
    Size screen_{};
    Rect place_{};
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> composed_;  // graphics with the pointer drawn over it
    bool blinks_ = false;
    // The text screen as last painted: the look of every cell.
    ScreenCells cells_{};
    Cursor cursor_{};
    BlinkPhase phase_{};
    int pointer_row_ = -1, pointer_col_ = -1;
};

}  // namespace pc::win
