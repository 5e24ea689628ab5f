// Puts the graphics screen on the terminal: as one sixel picture where the
// terminal shows sixel graphics, otherwise as half-block cells scaled to the
// terminal with a line saying how to see the whole picture. Half blocks are
// sent only where they changed since the last frame.
#pragma once
#include <cstdint>
#include <string>

#include "platform/terminal/half_block_view.h"
#include "platform/terminal/text_colours.h"

namespace pc::terminal {

// Whether this terminal shows sixel graphics: $FIFTEEN_SIXEL=1 or 0 decides
// when set; inside tmux or screen (which pass no sixel) it does not;
// otherwise the terminal is asked (primary device attributes) and given a
// quarter of a second to answer. Asks on standard input and output; keys
// that arrive meanwhile go back to curses' input.
bool terminal_shows_sixel();

class GraphicsPainter {
public:
    GraphicsPainter(ColourDepth depth, bool unicode);
    GraphicsPainter(const GraphicsPainter&) = delete;
    GraphicsPainter& operator=(const GraphicsPainter&) = delete;

    // Shows 640 x 480 pixels on a terminal of columns x rows.
    void paint_half_blocks(const std::uint8_t* pixels, int columns, int rows);
    void paint_sixel(const std::uint8_t* pixels);

    // The terminal shows something else now: the next paint starts afresh.
    void invalidate() { valid_ = false; }

private:
    void set_colours(int upper, int lower);
    void send_cell(const HalfBlockCell& cell);

    ColourDepth depth_;
    bool unicode_;
    std::string cup_, clear_, sgr0_, setaf_, setab_;
    std::string out_;
    HalfBlockView shown_;
    bool valid_ = false;
    int fg_ = -1, bg_ = -1;  // colours set on the terminal; -1 = not known
};

}  // namespace pc::terminal
