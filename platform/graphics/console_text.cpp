#include "platform/graphics/console_text.h"

#include <algorithm>
#include <string>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/raster.h"

namespace pc {

void draw_console_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (!raster::drawable()) return;
    const BitmapFont* font = console_font_8x16();
    const std::uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    // The cell as a text of one character, for views that show texts as characters.
    DrawnText cell;
    cell.text = std::string(1, static_cast<char>(ch));
    cell.colour = fg;
    cell.around = bg;
    cell.box = PixelBox{8 * col, 16 * row, 8 * col + 7, 16 * row + 15};
    for (int r = 0; r < 16; ++r) {
        const std::uint8_t bits = font ? font->glyph(ch)[static_cast<std::size_t>(r)] : 0;
        for (int b = 0; b < 8; ++b) {
            const bool ink = (bits >> (7 - b)) & 1;
            const long long x = 8LL * col + b, y = 16LL * row + r;
            raster::plot(x, y, ink ? fg : bg);
            if (!ink || fg == bg || x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) continue;
            cell.ink.push_back(static_cast<std::uint32_t>(y * kGraphicsWidth + x));
            cell.ink_box.add(static_cast<int>(x), static_cast<int>(y));
        }
    }
    GraphicsState& g = raster::state();
    note_covered(g, cell.box);
    if (fg != bg) note_text(g, std::move(cell));
}

}  // namespace pc
