// Puts the graphics screen on the terminal in the picture the terminal
// shows best (picture_probe.h): a PNG through kitty's or iTerm2's protocol
// or a sixel picture where it takes pixels, otherwise symbol art with the
// screen's texts as characters over it. Symbol cells are sent only where
// they changed since the last frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/graphics_size.h"
#include "platform/terminal/picture_probe.h"
#include "platform/terminal/symbol_art.h"
#include "platform/terminal/text_colours.h"

namespace pc::terminal {

// What the terminal is: its size in cells and, where it says, in pixels.
struct TerminalGeometry {
    int cols = 0, rows = 0;
    int cell_w = 0, cell_h = 0;  // pixels of one cell; 0 when unknown
};

// The cells a symbol-art frame of the graphics screen's pixels and texts
// shows: the art with the texts over it.
std::vector<SymbolCell> symbol_frame(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts,
                                     SymbolArt& art, const PictureArea& area, SymbolSet set);

class GraphicsPainter {
public:
    GraphicsPainter(ColourDepth depth, bool unicode);
    GraphicsPainter(const GraphicsPainter&) = delete;
    GraphicsPainter& operator=(const GraphicsPainter&) = delete;

    // The graphics screen's pixels (kGraphicsWidth x kGraphicsHeight) and texts.
    void paint(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts, PictureMode mode,
               const TerminalGeometry& terminal);

    // The terminal shows something else now: the next paint starts afresh.
    void invalidate() { valid_ = false; }
    // The bytes that take a picture away when the graphics screen closes
    // (kitty keeps its images over the text otherwise); "" for none.
    std::string leave(PictureMode mode);

private:
    void paint_symbols(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts, SymbolSet set,
                       const TerminalGeometry& terminal);
    void paint_pixels(const std::vector<std::uint8_t>& pixels, PictureMode mode, const TerminalGeometry& terminal);
    void start_afresh();
    void set_colours(int fg, int bg);
    void send_cell(const SymbolCell& cell);

    ColourDepth depth_;
    bool unicode_;
    std::string cup_, clear_, sgr0_, setaf_, setab_;
    std::string out_;
    SymbolArt art_;
    std::vector<SymbolCell> shown_;
    PictureArea shown_area_;
    bool valid_ = false;
    int fg_ = -1, bg_ = -1;  // colours set on the terminal; -1 = not known
};

}  // namespace pc::terminal
