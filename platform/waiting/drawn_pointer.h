// The mouse pointer drawn over what a frame shows, never for the program: a
// program that reads back a cell or pixel under the pointer reads what it
// wrote.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics/graphics_state.h"
#include "platform/mouse/pointer_shape.h"
#include "platform/video/screen_memory.h"

namespace pc {

// The pointer drawn into the screen (the text cell, or the shape on the
// graphics screen while it is on) for as long as this lives, and what it
// covered put back when it ends.
class DrawnPointer {
public:
    DrawnPointer(Screen& screen, GraphicsState& graphics, const PointerShape& shape, const PointerView& pointer);
    ~DrawnPointer();
    DrawnPointer(const DrawnPointer&) = delete;
    DrawnPointer& operator=(const DrawnPointer&) = delete;

private:
    Screen& screen_;
    GraphicsState& graphics_;
    bool text_ = false, pixels_ = false;
    std::uint8_t attr_ = 0;                        // the cell's own attribute
    std::vector<std::uint8_t> under_;              // the pixels the shape covers
    int left_ = 0, top_ = 0;                       // of the shape's 16 x 16
};

}  // namespace pc
