/*
 * Turns one pixel into cell and graphics coordinates, rescaling only the vertical axis because
 * both screens are 640 wide.
 */
#include "platform/window/mouse_position.h"

#include "platform/graphics/graphics_size.h"
#include "platform/window/text_renderer.h"

namespace pc::win {

MouseReport mouse_report_at(Point p, bool graphics_shown, std::uint8_t buttons) {
    MouseReport r;
    r.buttons = buttons;
    r.x_px = p.x;
    r.col = p.x / kGlyphWidth;
    if (graphics_shown) {
        r.y_px = p.y;
        r.row = p.y * kRows / kGraphicsHeight;
    } else {
        r.row = p.y / kGlyphHeight;
        r.y_px = p.y * kGraphicsHeight / kTextHeight;
    }
    return r;  // the machine clamps anything beyond the screen
}

}  // namespace pc::win
