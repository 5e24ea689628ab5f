#include "platform/graphics/console_text.h"

#include "platform/graphics/fonts.h"
#include "platform/graphics/raster.h"

namespace pc {

void draw_console_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (!raster::drawable()) return;
    const BitmapFont* font = console_font_8x16();
    const std::uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    for (int r = 0; r < 16; ++r) {
        const std::uint8_t bits = font ? font->glyph(ch)[static_cast<std::size_t>(r)] : 0;
        for (int b = 0; b < 8; ++b)
            raster::plot(8LL * col + b, 16LL * row + r, (bits >> (7 - b)) & 1 ? fg : bg);
    }
}

}  // namespace pc
