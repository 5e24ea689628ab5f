// Console text on the graphics screen. While the graphics screen is on, the
// console's characters are drawn on it as the PC's BIOS draws them in a
// graphics mode: an 8 x 16 cell per character, cell (row, column) at pixel
// (8 * column, 16 * row), the glyph in the cell's foreground colour on its
// background colour. (The text cells are written too, and given back as
// they were when the graphics screen closes.)
#pragma once
#include <cstdint>

namespace pc {

// Draws character ch with attribute attr at text cell (row, col) when the
// graphics screen is on; does nothing otherwise.
void draw_console_cell(int row, int col, std::uint8_t ch, std::uint8_t attr);

}  // namespace pc
