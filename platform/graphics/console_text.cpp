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
    GraphicsState& g = raster::state();
    // The glyph's rows straight into the screen's, where the cell is on it;
    // the changed region grows once, by the cell.
    const PixelBox shown = cell.box.within(kWholeGraphicsScreen);
    if (!shown.empty()) {
        std::uint8_t* pixels = g.pixels.data();
        for (int y = shown.y0; y <= shown.y1; ++y) {
            const std::uint8_t bits = font ? font->glyph(ch)[static_cast<std::size_t>(y - cell.box.y0)] : 0;
            std::uint8_t* line = pixels + static_cast<std::size_t>(y) * kGraphicsWidth;
            for (int x = shown.x0; x <= shown.x1; ++x) {
                const bool ink = (bits >> (7 - (x - cell.box.x0))) & 1;
                line[x] = ink ? fg : bg;
                if (!ink || fg == bg) continue;
                cell.ink.push_back(static_cast<std::uint32_t>(y * kGraphicsWidth + x));
                cell.ink_box.add(x, y);
            }
        }
        raster::mark(shown);
    }
    note_covered(g, cell.box);
    if (fg != bg) note_text(g, std::move(cell));
}

}  // namespace pc
