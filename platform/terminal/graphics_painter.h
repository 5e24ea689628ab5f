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
#include "platform/terminal/parameter_table.h"
#include "platform/terminal/picture_probe.h"
#include "platform/terminal/sixel_frame.h"
#include "platform/terminal/symbol_art.h"
#include "platform/terminal/text_colours.h"

namespace pc::terminal {

// What the terminal is: its size in cells and, where it says, in pixels.
struct TerminalGeometry {
    int cols = 0, rows = 0;
    int cell_w = 0, cell_h = 0;  // pixels of one cell; 0 when unknown
};

// The picture symbol art is made of, kept from one frame to the next: the
// graphics screen with the strokes of each text shown as characters painted
// over in what the text was drawn on.
struct TextlessPicture {
    std::vector<std::uint8_t> pixels;   // kGraphicsWidth x kGraphicsHeight once made
    std::vector<PixelBox> text_strokes;  // where the texts taken out of it had their strokes
};

// The cells a symbol-art frame of the graphics screen's pixels and texts
// shows: the art with the texts over it.
std::vector<SymbolCell> symbol_frame(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts,
                                     SymbolArt& art, const PictureArea& area, SymbolSet set);
// The same, made again only where the screen's pixels may have changed since
// the last frame made with `picture` and `art` (`changed`), and where texts
// came or went.
std::vector<SymbolCell> symbol_frame(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts,
                                     SymbolArt& art, const PictureArea& area, SymbolSet set, TextlessPicture& picture,
                                     const PixelBox& changed);

class GraphicsPainter {
public:
    GraphicsPainter(ColourDepth depth, bool unicode);
    GraphicsPainter(const GraphicsPainter&) = delete;
    GraphicsPainter& operator=(const GraphicsPainter&) = delete;

    // The graphics screen's pixels (kGraphicsWidth x kGraphicsHeight) and
    // texts; `changed`: where the pixels may differ from the last paint's.
    void paint(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts, PictureMode mode,
               const TerminalGeometry& terminal, const PixelBox& changed = kWholeGraphicsScreen);

    // The terminal shows something else now: the next paint starts afresh.
    void invalidate() {
        valid_ = false;
        sixels_.forget();
    }
    // The bytes that take a picture away when the graphics screen closes
    // (kitty keeps its images over the text otherwise); "" for none.
    std::string leave(PictureMode mode);

private:
    void paint_symbols(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts, SymbolSet set,
                       const TerminalGeometry& terminal, const PixelBox& changed);
    void paint_pixels(const std::vector<std::uint8_t>& pixels, PictureMode mode, const TerminalGeometry& terminal,
                      const PixelBox& changed);
    void start_afresh();
    void size_moves_to(const TerminalGeometry& terminal);
    void set_colours(int fg, int bg);
    void send_cell(const SymbolCell& cell);

    ColourDepth depth_;
    bool unicode_;
    std::string cup_cap_, clear_, sgr0_;
    // Cursor moves for every cell of the terminal (made again when its size
    // changes) and the sixteen colours, each filled in once.
    ParameterTable cup_, setaf_, setab_;
    int moves_cols_ = 0, moves_rows_ = 0;  // the terminal cup_ is sized to
    std::string out_;
    SymbolArt art_;
    TextlessPicture textless_;
    SixelFrames sixels_;  // the last sixel picture's bands
    std::vector<SymbolCell> shown_;
    PictureArea shown_area_;
    bool valid_ = false;
    int fg_ = -1, bg_ = -1;  // colours set on the terminal; -1 = not known
};

}  // namespace pc::terminal
