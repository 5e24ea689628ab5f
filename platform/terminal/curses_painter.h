// Puts the emulated screen on the terminal through curses: each cell as its
// code page 437 glyph in its PC colours, the cursor where the PC has it, and
// only the cells that changed since the last frame.
#pragma once
#include <array>
#include <cstdint>

#include "platform/video/screen_memory.h"
#include "platform/terminal/text_colours.h"

namespace pc::terminal {

class CursesPainter {
public:
    CursesPainter(ColourDepth depth, int colour_pairs, bool unicode);

    // Shows the frame, sending only what differs from what the terminal shows.
    void paint(const ScreenCells& cells, const Cursor& cursor);

    // Shows the notice for a terminal of columns x rows, too small for the PC's
    // 80 x 25.
    void paint_notice(int columns, int rows);

    // The terminal's contents are unknown (after a resize or a notice): the
    // next paint clears it and sends every cell.
    void invalidate() { valid_ = false; }

private:
    void draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr);
    short pair_for(int fg, int bg);
    void show_cursor(int visibility);

    ColourDepth depth_;
    int pair_limit_;
    int distinct_left_;  // foreground/background combinations (fg != bg) still without a pair
    bool unicode_;
    std::array<wchar_t, 256> glyphs_{};  // code page 437 -> what the terminal is sent
    std::array<std::array<short, 8>, 16> pairs_{};  // [fg][bg] terminal colours -> pair, 0 = none yet
    int next_pair_ = 1;

    ScreenCells shown_{};
    bool valid_ = false;
    int cursor_visibility_ = -1;  // as given to curs_set; -1 = not known
};

}  // namespace pc::terminal
