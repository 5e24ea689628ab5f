/*
 * Splits drawing in two: look_of() reduces a cell, the cursor, the pointer and the blink phase to
 * a CellLook, and draw_cell() turns that into pixels without knowing where it came from. Two equal
 * looks therefore draw the same pixels with the same font.
 */
#include "platform/window/text_renderer.h"

namespace pc::win {
namespace {

constexpr std::uint8_t kBlinkBit = 0x80;

bool has_ink(const Glyph& g) {
    for (std::uint8_t line : g)
        if (line) return true;
    return false;
}

}  // namespace

CellLook look_of(const ScreenCells& cells, const Cursor& cursor, bool pointer_here, BlinkPhase phase,
                 int row, int col) {
    CellLook look;
    look.ch = char_at(cells, row, col);
    look.attr = attr_at(cells, row, col);
    // Swaps ink and background bits but leaves bit 7 alone, so a blinking cell still blinks under
    // the pointer: 0x87 becomes 0xF0.
    if (pointer_here) look.attr ^= kTextPointerXor;
    look.text_on = !(look.attr & kBlinkBit) || phase.text_on;
    if (cursor.row == row && cursor.col == col && phase.cursor_on) {
        if (cursor.shape == CursorShape::Normal) {
            look.cursor_first = kUnderlineFirst;
            look.cursor_last = kUnderlineLast;
        } else if (cursor.shape == CursorShape::Solid) {
            look.cursor_first = 0;
            look.cursor_last = kGlyphHeight - 1;
        }
    }
    return look;
}

void draw_cell(const PcFont& font, const CellLook& look, int row, int col, std::span<std::uint8_t> pixels) {
    const std::uint8_t ink = look.attr & 0x0F;
    const std::uint8_t paper = (look.attr >> 4) & 0x07;
    const Glyph& glyph = font.glyphs[look.ch];
    // Row 1, column 2 starts at 1 * 16 * 640 + 2 * 8 = 10256.
    std::uint8_t* out = pixels.data() + static_cast<std::size_t>(row) * kGlyphHeight * kTextWidth +
                        static_cast<std::size_t>(col) * kGlyphWidth;
    for (int line = 0; line < kGlyphHeight; ++line, out += kTextWidth) {
        std::uint8_t bits = look.text_on ? glyph[line] : 0;
        // The cursor is drawn in the cell's ink, over whatever is there.
        if (line >= look.cursor_first && line <= look.cursor_last) bits = 0xFF;
        // The glyph's highest bit is its leftmost pixel.
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = (bits & (0x80 >> x)) ? ink : paper;
    }
}

void draw_text_screen(const PcFont& font, const ScreenCells& cells, const Cursor& cursor,
                      BlinkPhase phase, std::span<std::uint8_t> pixels, int pointer_row, int pointer_col) {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            draw_cell(font, look_of(cells, cursor, row == pointer_row && col == pointer_col, phase, row, col),
                      row, col, pixels);
}

bool screen_blinks(const PcFont& font, const ScreenCells& cells, const Cursor& cursor) {
    if (cursor.shape != CursorShape::Hidden) return true;
    for (int i = 0; i < kScreenBytes; i += 2) {
        const std::uint8_t attr = cells[i + 1];
        // A blinking cell with ink equal to its background, or with an empty glyph, looks the same
        // in both phases and needs no repaint.
        if ((attr & kBlinkBit) && (attr & 0x0F) != ((attr >> 4) & 0x07) && has_ink(font.glyphs[cells[i]]))
            return true;
    }
    return false;
}

}  // namespace pc::win
