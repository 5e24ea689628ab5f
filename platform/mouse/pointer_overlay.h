// The pointer drawn over what a frame shows, never into screen memory: a
// program that reads a cell back under the pointer reads what it wrote.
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

struct Machine;

// The pointer drawn into the machine's screen (the text cell, or the shape
// on the graphics screen) for as long as this lives, and what it covered put
// back when it ends: a frame shows it, the program never reads it back.
class DrawnPointer {
public:
    DrawnPointer(Machine& m, const PointerView& pointer);
    ~DrawnPointer();
    DrawnPointer(const DrawnPointer&) = delete;
    DrawnPointer& operator=(const DrawnPointer&) = delete;

private:
    Machine& machine_;
    bool text_ = false, pixels_ = false;
    std::uint8_t attr_ = 0;                        // the cell's own attribute
    std::vector<std::uint8_t> under_;              // the pixels the shape covers
    int left_ = 0, top_ = 0;                       // of the shape's 16 x 16
};

// The cell under a shown pointer gets pointer_attr; nothing when hidden.
void draw_text_pointer(ScreenCells& cells, const PointerView& pointer);

// The shape over 640 x 480 pixels, its hot spot on the pointer, clipped at
// the screen's edges; nothing when hidden.
void draw_graphics_pointer(std::vector<std::uint8_t>& pixels, const PointerView& pointer,
                           const PointerShape& shape);

}  // namespace pc
