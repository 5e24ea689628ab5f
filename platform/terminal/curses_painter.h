// Puts the emulated screen on the terminal: each cell as its code page 437
// glyph in its PC colours, the cursor where the PC has it, and only the runs
// of cells that changed since the last frame. The bytes are the terminal's
// own (terminfo, as curses loaded it), sent in one write a frame; curses'
// screen update is not used, so nothing is sent that no cell needs (curses
// resets every attribute at the end of each refresh).
//
// Cells that show only their background are erased rather than written
// where that is shorter: a full repaint clears the screen in the colour most
// of its blank cells have, and runs of blanks become an erase of the rest of
// the line (el) or of so many characters (ech). A terminal that erases in
// the colour set (back_color_erase) can erase blanks of any background;
// one that does not, only blanks of its default background.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/parameter_table.h"
#include "platform/terminal/screen_diff.h"
#include "platform/terminal/text_colours.h"
#include "platform/video/text_cells.h"

namespace pc::terminal {

class CursesPainter {
public:
    // The terminal's strings for what the painter sends, without padding.
    struct Capabilities {
        std::string cup, hpa, vpa, home, cub1, clear, sgr0, op, setaf, setab, bold, blink, rev;
        std::string smacs, rmacs, smam, rmam;
        std::string el, ech;          // erase to the end of the line; n characters from the cursor
        std::array<char, 128> acs{};  // VT100 line-drawing letter -> the terminal's, 0 = none
        bool auto_margins = false;    // writing the last column wraps
        bool late_wrap = false;       // ... only when the next character comes
        bool erases_in_colour = false;  // erased cells take the background set (bce)

        // The terminal's, as curses loaded them.
        static Capabilities from_terminfo();
    };

    // Where the painter's bytes go, and how the cursor is shown or hidden
    // (curs_set's visibility: 0 hidden, 1 normal, 2 solid).
    struct Output {
        std::function<void(const std::string&)> write;
        std::function<void(int)> cursor;
    };

    // columns x rows: the terminal's size now. Sends to standard output
    // with the terminal's own capabilities, the cursor through curses.
    CursesPainter(ColourDepth depth, bool unicode, int columns, int rows);
    CursesPainter(const Capabilities& caps, Output output, ColourDepth depth, bool unicode, int columns, int rows);
    // Leaves the terminal in its normal attributes.
    ~CursesPainter();
    CursesPainter(const CursesPainter&) = delete;
    CursesPainter& operator=(const CursesPainter&) = delete;

    // Shows the frame, sending only what differs from what the terminal shows.
    void paint(const ScreenCells& cells, const Cursor& cursor);

    // Shows the notice for a terminal of columns x rows, too small for the
    // PC's 80 x 25.
    void paint_notice(int columns, int rows);

    // The terminal's contents are unknown (after a resize or a notice), and
    // it is now columns x rows: the next paint clears it and sends every cell.
    void invalidate(int columns, int rows);

private:
    struct Style {
        int fg = -1, bg = -1;  // terminal colour numbers, -1 = the terminal's default
        bool bold = false, blink = false, reverse = false;
        bool operator==(const Style&) const = default;
    };

    // The background a cell shows alone (its glyph is blank, or drawn in
    // its background colour), or kNotBlank. -1 is the terminal's default.
    static constexpr int kNotBlank = -2;
    int blank_background(std::uint8_t ch, std::uint8_t attr) const;
    // Whether the terminal erases cells to this background.
    bool erases_to(int background) const;
    // The background to clear a whole screen of these cells to: the one
    // most of its blank cells have, among those the terminal can erase to.
    int clearing_background(const ScreenCells& cells) const;

    void send_run(const ScreenCells& cells, const CellRun& run);
    // Erases count cells from row, col (the rest of the line when they
    // reach its end) to background, if that costs fewer bytes than
    // writing them; the cursor ends after them. False: nothing sent.
    bool erase_cells(int row, int col, int count, int background, bool more_follow);
    // The current style with background bg: nothing else switched on or off
    // that need not be (what a blank cell shows does not depend on it).
    Style blank_style(int bg) const;
    void send_cell(std::uint8_t ch, std::uint8_t attr);
    void move_to(int row, int col);
    void set_style(Style style);
    void normal_style();
    void set_line_drawing(bool on);
    void show_cursor(int visibility);
    void flush();

    Capabilities caps_;
    Output output_;
    ColourDepth depth_;
    bool unicode_;
    int columns_, rows_;
    // A glyph's bytes: the UTF-8 of a code page 437 character (at most 3
    // bytes) or one byte. Kept inline, 8 bytes each, the table of all 256
    // takes 2 KiB of the painter, where a std::string each took 8 KiB and
    // spread what a frame touches over two more pages.
    struct Glyph {
        std::uint8_t size = 0;
        char bytes[7] = {};
        std::string_view view() const { return {bytes, size}; }
    };
    std::array<Glyph, 256> glyphs_{};  // code page 437 -> the bytes the terminal is sent
    std::array<bool, 256> line_drawing_{};    // glyph is a letter of the line-drawing set
    std::array<bool, 256> blank_glyph_{};     // glyph is a space
    std::array<TextStyle, 256> styles_{};     // attribute byte -> its style at depth_
    // The capabilities with parameters that every frame sends, filled in once each.
    ParameterTable cup_, hpa_, vpa_, setaf_, setab_, ech_;

    std::string out_;           // bytes of the frame being built
    std::vector<CellRun> runs_;  // the runs of the frame being built
    ScreenCells shown_{};
    Cursor shown_cursor_{};
    bool valid_ = false;        // shown_ is what the terminal shows
    int row_ = -1, col_ = -1;   // where the terminal's cursor is; -1 = not known
    Style style_{};
    bool style_known_ = false;
    bool line_drawing_on_ = false;
    int cursor_visibility_ = -1;  // as given to curs_set; -1 = not known
};

}  // namespace pc::terminal
