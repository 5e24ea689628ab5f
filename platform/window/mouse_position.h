// The pointer's place on the emulated screen in both of the mouse driver's
// terms: the text cell under it and the pixel of the 640x480 graphics
// screen under it, whichever screen is shown.
#pragma once
#include <cstdint>

#include "platform/backend.h"
#include "platform/window/screen_fit.h"

namespace pc::win {

// point: a pixel of the screen shown (640x400 text, or 640x480 graphics).
MouseReport mouse_report_at(Point point, bool graphics_shown, std::uint8_t buttons);

}  // namespace pc::win
