// Draws the text screen into pixels of colour indices (0..15), as the
// colour adapter shows it: 80x25 cells of 8x16 glyphs, 640x400 pixels.
// The attribute's bit 7 blinks the character (its ink shows only while
// the text phase is on); bits 4-6 are the background, bits 0-3 the ink.
#pragma once
#include <cstdint>
#include <span>

#include "platform/video/text_cells.h"
#include "platform/window/blink.h"
#include "platform/window/pc_font.h"

namespace pc::win {

constexpr int kTextWidth = kCols * kGlyphWidth;     // 640
constexpr int kTextHeight = kRows * kGlyphHeight;   // 400

// Scan lines the cursor covers in its cell: the underline of the adapter's
// start-up cursor, or the whole cell.
constexpr int kUnderlineFirst = 13, kUnderlineLast = 14;

// The mouse driver's text pointer shows the cell under it with its
// colours inverted (its attribute XORed with 77h).
constexpr std::uint8_t kTextPointerXor = 0x77;

// Everything that decides how one cell looks.
struct CellLook {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool text_on = true;
    int cursor_first = 1, cursor_last = 0;  // cursor lines drawn (none when first > last)
    bool operator==(const CellLook&) const = default;
};

// How the cell at (row, col) looks in this frame at this blink phase.
CellLook look_of(const ScreenCells& cells, const Cursor& cursor, bool pointer_here, BlinkPhase phase,
                 int row, int col);

// Draws one cell's 8x16 pixels into a 640-wide buffer of colour indices.
void draw_cell(const PcFont& font, const CellLook& look, int row, int col, std::span<std::uint8_t> pixels);

// Draws the whole screen into 640x400 colour indices.
void draw_text_screen(const PcFont& font, const ScreenCells& cells, const Cursor& cursor,
                      BlinkPhase phase, std::span<std::uint8_t> pixels,
                      int pointer_row = -1, int pointer_col = -1);

// Whether anything on this screen changes with the blink phase: a shown
// cursor, or a blinking cell whose glyph has ink in a colour of its own.
bool screen_blinks(const PcFont& font, const ScreenCells& cells, const Cursor& cursor);

}  // namespace pc::win
