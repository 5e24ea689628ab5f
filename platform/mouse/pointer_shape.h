// The mouse pointer's shape on the graphics screen, in the mask format PC
// mouse drivers take: 16 rows of 16 pixels, a screen mask and a cursor mask,
// row 0 at the top, bit 15 of a row the leftmost pixel. Under the pointer a
// pixel becomes (pixel AND screen-mask bit ? pixel : 0) XOR (cursor-mask bit ?
// colour 15 : 0): 1/0 keeps the screen (transparent), 0/0 black, 0/1 white,
// 1/1 the screen inverted. The hot spot is the pixel of the shape that lies on
// the pointer's position.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

constexpr int kPointerRows = 16;
// The mask table a program hands the driver: 16 screen-mask words, then 16
// cursor-mask words.
constexpr int kPointerMaskWords = 2 * kPointerRows;

struct PointerShape {
    std::array<std::uint16_t, kPointerRows> screen_mask{};
    std::array<std::uint16_t, kPointerRows> cursor_mask{};
    int hot_x = 0, hot_y = 0;  // pixel of the shape on the pointer's position
};

// A white arrow with a black outline, its tip the hot spot, as drivers start.
constexpr PointerShape default_pointer_shape() {
    PointerShape s;
    s.screen_mask = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                     0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
    s.cursor_mask = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                     0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
    return s;
}

}  // namespace pc
