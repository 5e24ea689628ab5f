// Puts the emulated screen on the terminal: each cell as its code page 437
// glyph in its PC colours, the cursor where the PC has it, and only the runs
// of cells that changed since the last frame. The bytes are the terminal's
// own (terminfo, as curses loaded it), sent in one write a frame; curses'
// screen update is not used, so nothing is sent that no cell needs (curses
// resets every attribute at the end of each refresh).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/screen_diff.h"
#include "platform/terminal/text_colours.h"
#include "platform/video/text_cells.h"

namespace pc::terminal {

class CursesPainter {
public:
    // columns x rows: the terminal's size now.
    CursesPainter(ColourDepth depth, bool unicode, int columns, int rows);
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

    // The terminal's strings for what the painter sends, without padding.
    struct Capabilities {
        std::string cup, hpa, vpa, home, cub1, clear, sgr0, op, setaf, setab, bold, blink, rev;
        std::string smacs, rmacs, smam, rmam;
        std::array<char, 128> acs{};  // VT100 line-drawing letter -> the terminal's, 0 = none
        bool auto_margins = false;    // writing the last column wraps
        bool late_wrap = false;       // ... only when the next character comes
    };

    void send_run(const ScreenCells& cells, const CellRun& run);
    void send_cell(std::uint8_t ch, std::uint8_t attr);
    void move_to(int row, int col);
    void set_style(Style style);
    void normal_style();
    void set_line_drawing(bool on);
    void show_cursor(int visibility);
    void flush();

    Capabilities caps_;
    ColourDepth depth_;
    bool unicode_;
    int columns_, rows_;
    std::array<std::string, 256> glyphs_{};  // code page 437 -> the bytes the terminal is sent
    std::array<bool, 256> line_drawing_{};    // glyph is a letter of the line-drawing set

    std::string out_;           // bytes of the frame being built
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
