// The graphics screen: 640 x 480 pixels of the 16 standard colours, one
// byte per pixel (colour 0..15), row after row, and the drawing settings the
// graphics calls carry from one call to the next. Off (empty) until a program
// opens it; while it is on, backends show it instead of the text cells.
// A plain value: a fresh machine's graphics screen is one assignment.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/graphics_size.h"
#include "platform/video/screen_memory.h"

namespace pc {

// An 8 x 8 fill pattern, one byte per row, the leftmost pixel in bit 7.
using FillPattern = std::array<std::uint8_t, 8>;

struct FillSettings {
    int pattern = 1;  // index into the fill patterns (1 = solid; 12 = the user's)
    int color = 15;
};

struct TextSettings {
    int font = 0;       // 0 the 8x8 bitmap font, 1.. the stroked fonts
    int direction = 0;  // 0 left to right, 1 bottom to top
    int charsize = 1;   // 1..10
};

struct GraphicsState {
    bool active = false;
    std::vector<std::uint8_t> pixels;  // kGraphicsWidth * kGraphicsHeight while active
    int color = 15;                    // lines, outlines and text
    int bkcolor = 0;                   // clearing, and the clear bits of fill patterns
    FillSettings fill;
    FillPattern user_pattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    TextSettings text;
    int x = 0, y = 0;  // the current position (moveto, lineto, outtext)
    int result = 0;    // what graphresult() reports next (0 = no error)
    // Around every pixel drawn since the screen was last presented: outside
    // it the pixels are as the last frame showed them, so that whoever holds
    // that frame compares and copies only this much. Every drawing call
    // widens it; presenting empties it.
    PixelBox changed;
    // The same row by row, as the drawing calls widen it: a finer picture
    // of `changed` while the two agree (code that widens `changed` alone,
    // such as the drawn pointer, leaves the box to speak).
    ChangedRows changed_rows;
    // The texts standing on the screen, for views that show them as characters.
    std::vector<DrawnText> texts;
    // Around every pixel drawn since the texts were last checked for being
    // drawn over: a text outside it still shows as it did then.
    PixelBox texts_unchecked;
    // The text screen as it was when the graphics screen opened: closing
    // gives it back exactly, whatever console output did in between.
    Screen text_screen;
};

// The machine's graphics screen.
GraphicsState& graphics_state();

}  // namespace pc
