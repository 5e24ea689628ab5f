#include "platform/terminal/graphics_painter.h"

#include <curses.h>

#include <cstring>

#include "platform/graphics/drawn_text.h"
#include "platform/terminal/picture_fit.h"
#include "platform/terminal/png_picture.h"
#include "platform/terminal/sixel_frame.h"
#include "platform/terminal/terminfo_output.h"
#include "platform/terminal/text_cells.h"

namespace pc::terminal {

namespace {

SymbolSet symbols_of(PictureMode mode) {
    if (mode == PictureMode::Sextants) return SymbolSet::Sextants;
    if (mode == PictureMode::Quadrants) return SymbolSet::Quadrants;
    return SymbolSet::HalfBlocks;
}

}  // namespace

std::vector<SymbolCell> symbol_frame(const std::vector<std::uint8_t>& screen, const std::vector<DrawnText>& drawn,
                                     SymbolArt& art, const PictureArea& area, SymbolSet set) {
    TextlessPicture picture;
    return symbol_frame(screen, drawn, art, area, set, picture, kWholeGraphicsScreen);
}

std::vector<SymbolCell> symbol_frame(const std::vector<std::uint8_t>& screen, const std::vector<DrawnText>& drawn,
                                     SymbolArt& art, const PictureArea& area, SymbolSet set, TextlessPicture& picture,
                                     const PixelBox& changed) {
    const std::size_t size = static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight;
    if (screen.size() != size) return {};
    const std::vector<const DrawnText*> texts = texts_shown(drawn, screen);
    // Under a text shown as characters the picture shows what the text was
    // drawn on, not the strokes of its letters. Made again where the screen
    // changed and where the strokes of texts taken out before or now lie.
    PixelBox redo = changed.within(kWholeGraphicsScreen);
    if (picture.pixels.size() != size) {
        picture.pixels.assign(size, 0);
        redo = kWholeGraphicsScreen;
    }
    for (const PixelBox& strokes : picture.text_strokes) redo.add(strokes);
    for (const DrawnText* t : texts)
        if (t->around >= 0) redo.add(t->ink_box);
    if (!redo.empty()) {
        const std::size_t span = static_cast<std::size_t>(redo.x1 - redo.x0 + 1);
        for (int y = redo.y0; y <= redo.y1; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(redo.x0);
            std::memcpy(picture.pixels.data() + at, screen.data() + at, span);
        }
    }
    picture.text_strokes.clear();
    for (const DrawnText* t : texts) {
        if (t->around < 0 || t->ink.empty()) continue;
        for (std::uint32_t p : t->ink) picture.pixels[p] = static_cast<std::uint8_t>(t->around);
        picture.text_strokes.push_back(t->ink_box);
    }
    const std::uint8_t* pixels = picture.pixels.data();
    std::vector<SymbolCell> cells = art.render(pixels, kGraphicsWidth, kGraphicsHeight, area.width, area.height, set, &redo);
    for (const TextCell& t : text_cells(texts, kGraphicsWidth, kGraphicsHeight, area.width, area.height)) {
        SymbolCell& cell = cells[static_cast<std::size_t>(t.row) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(t.col)];
        cell.glyph = t.ch < U' ' ? U' ' : t.ch;
        cell.fg = t.colour;
        // The letters stand on what the text was drawn on, the same along
        // the whole text, rather than on each cell's own mix.
        const int around = texts[t.text]->around;
        if (around >= 0 && around != t.colour) cell.bg = static_cast<std::uint8_t>(around);
    }
    return cells;
}

GraphicsPainter::GraphicsPainter(ColourDepth depth, bool unicode) : depth_(depth), unicode_(unicode) {
    cup_cap_ = capability("cup");
    clear_ = capability("clear");
    sgr0_ = capability("sgr0");
    setaf_ = ParameterTable(capability("setaf"), 16);
    setab_ = ParameterTable(capability("setab"), 16);
    if (setaf_.empty() || setab_.empty()) depth_ = ColourDepth::Mono;
}

void GraphicsPainter::size_moves_to(const TerminalGeometry& terminal) {
    if (terminal.cols == moves_cols_ && terminal.rows == moves_rows_) return;
    cup_ = ParameterTable(cup_cap_, terminal.rows, terminal.cols);
    moves_cols_ = terminal.cols;
    moves_rows_ = terminal.rows;
}

// fg -1: the foreground stays as it is.
void GraphicsPainter::set_colours(int fg, int bg) {
    if (fg < 0) fg = fg_;
    else fg = ansi_colour(fg);
    bg = ansi_colour(bg);
    // Eight colours: the bright half shows as its dark twin.
    if (depth_ == ColourDepth::Eight) {
        fg &= 7;
        bg &= 7;
    }
    if (fg != fg_) out_ += setaf_(fg);
    if (bg != bg_) out_ += setab_(bg);
    fg_ = fg;
    bg_ = bg;
}

void GraphicsPainter::send_cell(const SymbolCell& cell) {
    const bool block = cell.glyph >= U'\u2580' && cell.glyph <= U'\u259F';
    const bool symbol = block || cell.glyph >= 0x1FB00;
    if (depth_ == ColourDepth::Mono) {
        // No colours: a cell that is not black is drawn whole; letters as they are.
        if (!symbol && cell.glyph != U' ') out_ += unicode_ ? utf8(cell.glyph) : std::string(1, cell.glyph < 128 ? static_cast<char>(cell.glyph) : '?');
        else if (cell.bg != 0 || (symbol && cell.fg != 0)) out_ += unicode_ ? utf8(U'\u2588') : "#";
        else out_ += ' ';
        return;
    }
    if (!unicode_) {
        // ASCII: the cell in its background colour; letters in theirs.
        const bool letter = cell.glyph != U' ' && !symbol && cell.glyph < 128;
        set_colours(letter ? cell.fg : (fg_ < 0 ? cell.bg : -1), cell.bg);
        out_ += letter ? static_cast<char>(cell.glyph) : ' ';
        return;
    }
    // A blank needs only its background; whatever foreground is set stays.
    if (cell.glyph == U' ') {
        set_colours(fg_ < 0 ? cell.bg : -1, cell.bg);
        out_ += ' ';
        return;
    }
    set_colours(cell.fg, cell.bg);
    out_ += utf8(cell.glyph);
}

void GraphicsPainter::start_afresh() {
    curs_set(0);  // through curses, which keeps track of it
    out_ += sgr0_ + clear_;
    fg_ = bg_ = -1;
}

void GraphicsPainter::paint(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts, PictureMode mode,
                            const TerminalGeometry& terminal, const PixelBox& changed) {
    if (is_pixel_mode(mode)) paint_pixels(pixels, mode, terminal, changed);
    else paint_symbols(pixels, texts, symbols_of(mode), terminal, changed);
}

void GraphicsPainter::paint_symbols(const std::vector<std::uint8_t>& pixels, const std::vector<DrawnText>& texts,
                                    SymbolSet set, const TerminalGeometry& terminal, const PixelBox& changed) {
    const PictureArea area = picture_area(terminal.cols, terminal.rows, terminal.cell_w, terminal.cell_h);
    std::vector<SymbolCell> cells = symbol_frame(pixels, texts, art_, area, set, textless_, changed);
    if (cells.empty()) return;
    size_moves_to(terminal);
    const bool fresh = !valid_ || area != shown_area_ || shown_.size() != cells.size();
    if (fresh) start_afresh();
    for (int r = 0; r < area.height; ++r) {
        int next_col = -1;  // where the terminal's cursor stands after the last cell sent
        for (int c = 0; c < area.width; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(c);
            if (!fresh && shown_[i] == cells[i]) continue;
            // The last cell of the last row is left alone, so that nothing scrolls.
            if (area.top + r == terminal.rows - 1 && area.left + c == terminal.cols - 1) continue;
            if (next_col != c) out_ += cup_(area.top + r, area.left + c);
            send_cell(cells[i]);
            next_col = c + 1;
        }
    }
    if (!out_.empty()) {
        out_ += sgr0_;
        fg_ = bg_ = -1;
        write_all(out_);
        out_.clear();
    }
    shown_ = std::move(cells);
    shown_area_ = area;
    valid_ = true;
}

void GraphicsPainter::paint_pixels(const std::vector<std::uint8_t>& pixels, PictureMode mode, const TerminalGeometry& terminal,
                                   const PixelBox& changed) {
    if (pixels.size() != static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) {
        sixels_.forget();
        return;
    }
    std::string picture;
    if (mode == PictureMode::Sixel) {
        // Drawn pixel for pixel: scaled down only where the terminal says it
        // is too small in pixels to hold the picture whole.
        const int room_w = terminal.cell_w * terminal.cols;
        int room_h = terminal.cell_h * terminal.rows;
        // A scaled picture is a whole number of six-pixel sixel bands high,
        // so that its last band paints nothing past it.
        if (const FittedPicture size = fitted_size(kGraphicsWidth, kGraphicsHeight, room_w, room_h);
            size.height != kGraphicsHeight && size.height % 6 != 0)
            room_h = size.height / 6 * 6;
        std::string sixel;
        if (const FittedPicture size = fitted_size(kGraphicsWidth, kGraphicsHeight, room_w, room_h);
            size.width == kGraphicsWidth && size.height == kGraphicsHeight) {
            // Pixel for pixel: only the bands where rows changed are made again.
            const PixelBox rows = changed.within(kWholeGraphicsScreen);
            sixel = sixels_.frame(pixels.data(), kGraphicsWidth, kGraphicsHeight, rows.empty() ? 1 : rows.y0,
                                  rows.empty() ? 0 : rows.y1);
        } else {
            sixels_.forget();
            const FittedPicture fitted = fit_picture(pixels.data(), kGraphicsWidth, kGraphicsHeight, room_w, room_h);
            sixel = sixel_frame(fitted.pixels.data(), fitted.width, fitted.height);
        }
        // Sixel display mode: the picture stands at the top-left corner and
        // never scrolls the screen, whatever the terminal's height.
        if (!sixel.empty()) picture = "\x1b[?80h" + sixel + "\x1b[?80l";
    } else {
        const PictureArea area = picture_area(terminal.cols, terminal.rows, terminal.cell_w, terminal.cell_h);
        const std::string png = png_of(pixels.data(), kGraphicsWidth, kGraphicsHeight);
        if (!png.empty()) {
            size_moves_to(terminal);
            picture = std::string(cup_(area.top, area.left)) +
                      (mode == PictureMode::Kitty ? kitty_picture(png, area.width, area.height)
                                                  : iterm_picture(png, area.width, area.height));
        }
    }
    if (picture.empty()) return;
    if (!valid_) start_afresh();
    out_ += picture;
    write_all(out_);
    out_.clear();
    shown_.clear();
    valid_ = true;
}

std::string GraphicsPainter::leave(PictureMode mode) {
    valid_ = false;
    shown_.clear();
    return mode == PictureMode::Kitty ? kitty_remove() : std::string();
}

}  // namespace pc::terminal
