// How the mouse driver draws its pointer: the text pointer's attribute and
// the graphics pointer's shape over the pixels. (The waiting policy draws it
// into a frame only while the frame is presented: platform/waiting/.)
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/mouse/pointer_shape.h"
#include "platform/video/screen_memory.h"

namespace pc {

// The attribute a text cell shows under the pointer: the PC driver's text
// pointer (screen mask 77FFh, cursor mask 7700h) keeps the character and
// inverts both colours, dropping blink and the bright bit.
constexpr std::uint8_t pointer_attr(std::uint8_t attr) {
    return static_cast<std::uint8_t>((attr & 0x77) ^ 0x77);
}

// The cell under a shown pointer gets pointer_attr; nothing when hidden.
void draw_text_pointer(ScreenCells& cells, const PointerView& pointer);

// The shape over 640 x 480 pixels, its hot spot on the pointer, clipped at
// the screen's edges; nothing when hidden.
void draw_graphics_pointer(std::vector<std::uint8_t>& pixels, const PointerView& pointer,
                           const PointerShape& shape);

}  // namespace pc
