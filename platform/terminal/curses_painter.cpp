#include "platform/terminal/curses_painter.h"

#include <wchar.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <curses.h>

#include "platform/hot_path.h"
#include "platform/terminal/terminfo_output.h"
#include "platform/video/cp437.h"

namespace pc::terminal {
namespace {

// What a line-drawing letter looks like in plain ASCII, for a terminal
// without the line-drawing set.
char ascii_for_line_drawing(char letter) {
    switch (letter) {
    case 'q': return '-';
    case 'x': return '|';
    case 'a': case '0': case 'h': return '#';
    case '~': return 'o';
    case 'f': return '\'';
    default: return '+';
    }
}

// Splits text into lines of at most width characters, breaking at spaces
// where it can.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    std::size_t start = 0;
    while (start < text.size()) {
        if (text.size() - start <= w) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t cut = text.rfind(' ', start + w);
        if (cut == std::string::npos || cut <= start) cut = start + w;
        lines.push_back(text.substr(start, cut - start));
        start = cut;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return lines;
}

}  // namespace

CursesPainter::Capabilities CursesPainter::Capabilities::from_terminfo() {
    Capabilities caps;
    caps.cup = capability("cup");
    caps.hpa = capability("hpa");
    caps.vpa = capability("vpa");
    caps.home = capability("home");
    caps.cub1 = capability("cub1");
    caps.clear = capability("clear");
    caps.sgr0 = capability("sgr0");
    caps.op = capability("op");
    caps.setaf = capability("setaf");
    caps.setab = capability("setab");
    caps.bold = capability("bold");
    caps.blink = capability("blink");
    caps.rev = capability("rev");
    caps.smacs = capability("smacs");
    caps.rmacs = capability("rmacs");
    caps.smam = capability("smam");
    caps.rmam = capability("rmam");
    caps.el = capability("el");
    caps.ech = capability("ech");
    caps.auto_margins = tigetflag("am") > 0;
    caps.late_wrap = tigetflag("xenl") > 0;
    caps.erases_in_colour = tigetflag("bce") > 0;
    const std::string acsc = capability("acsc");
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (static_cast<unsigned char>(acsc[i]) < 128) caps.acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    return caps;
}

CursesPainter::CursesPainter(ColourDepth depth, bool unicode, int columns, int rows)
    : CursesPainter(Capabilities::from_terminfo(), Output{write_all, [](int visibility) { curs_set(visibility); }},
                    depth, unicode, columns, rows) {}

CursesPainter::CursesPainter(const Capabilities& caps, Output output, ColourDepth depth, bool unicode, int columns,
                             int rows)
    : caps_(caps), output_(std::move(output)), depth_(depth), unicode_(unicode), columns_(columns), rows_(rows),
      cup_(caps.cup, kRows, kCols), hpa_(caps.hpa, kCols + 1), vpa_(caps.vpa, kRows), setaf_(caps.setaf, 256),
      setab_(caps.setab, 256), ech_(caps.ech, kCols + 1) {
    // Colours come as ANSI numbers; a terminal without setaf/setab is shown
    // as one without colours.
    if (caps_.setaf.empty() || caps_.setab.empty()) depth_ = ColourDepth::Mono;

    for (int ch = 0; ch < 256; ++ch) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (unicode_) {
            const char32_t cp = cp437_to_unicode(code);
            // A glyph the locale does not give exactly one column would shift the row.
            if (wcwidth(static_cast<wchar_t>(cp)) == 1) {
                const std::string bytes = utf8(cp);
                if (bytes.size() <= sizeof glyphs_[ch].bytes) {
                    glyphs_[ch].size = static_cast<std::uint8_t>(bytes.size());
                    std::memcpy(glyphs_[ch].bytes, bytes.data(), bytes.size());
                    continue;
                }
            }
        }
        const Cp437Fallback f = cp437_fallback(code);
        char glyph = f.ch;
        if (f.line_drawing) {
            const char mapped = caps_.smacs.empty() ? 0 : caps_.acs[static_cast<unsigned char>(f.ch) & 127];
            line_drawing_[ch] = mapped != 0;
            glyph = mapped ? mapped : ascii_for_line_drawing(f.ch);
        }
        glyphs_[ch].size = 1;
        glyphs_[ch].bytes[0] = glyph;
    }
    // Every cell's attribute looked up in a table made once, not worked out
    // again for each cell of each frame.
    for (int attr = 0; attr < 256; ++attr) styles_[attr] = text_style(static_cast<std::uint8_t>(attr), depth_);
    for (int ch = 0; ch < 256; ++ch) blank_glyph_[ch] = glyphs_[ch].view() == " ";
}

CursesPainter::~CursesPainter() {
    // The terminal's own colours too, where plain attributes leave them set.
    normal_style();
    out_ += caps_.op;
    flush();
}

void CursesPainter::invalidate(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    valid_ = false;
    cursor_visibility_ = -1;  // another painter may have changed it
}

PC_HOT_PATH void CursesPainter::flush() {
    if (out_.empty()) return;
    output_.write(out_);
    out_.clear();
}

void CursesPainter::normal_style() {
    if (style_known_ && style_ == Style{} && !line_drawing_on_) return;
    out_ += caps_.sgr0;
    if (!caps_.rmacs.empty() && line_drawing_on_) out_ += caps_.rmacs;
    line_drawing_on_ = false;
    style_ = Style{};
    style_known_ = true;
}

PC_HOT_PATH void CursesPainter::set_style(Style style) {
    if (style_known_ && style == style_) return;
    // An attribute is switched off only by switching all off.
    if (!style_known_ || (style_.bold && !style.bold) || (style_.blink && !style.blink) ||
        (style_.reverse && !style.reverse) || (style.fg < 0 && style_.fg >= 0) || (style.bg < 0 && style_.bg >= 0)) {
        out_ += caps_.sgr0;
        line_drawing_on_ = false;  // sgr0 of many terminals also leaves the line-drawing set
        style_ = Style{};
        style_known_ = true;
    }
    if (style.bold && !style_.bold) out_ += caps_.bold;
    if (style.blink && !style_.blink) out_ += caps_.blink;
    if (style.reverse && !style_.reverse) out_ += caps_.rev;
    if (style.fg >= 0 && style.fg != style_.fg) out_ += setaf_(style.fg);
    if (style.bg >= 0 && style.bg != style_.bg) out_ += setab_(style.bg);
    style_ = style;
}

PC_HOT_PATH void CursesPainter::set_line_drawing(bool on) {
    if (on == line_drawing_on_) return;
    out_ += on ? caps_.smacs : caps_.rmacs;
    line_drawing_on_ = on;
}

PC_HOT_PATH void CursesPainter::move_to(int row, int col) {
    if (row == row_ && col == col_) return;
    // Along the row: to the column, or back a few cells.
    const std::string_view hpa = col == col_ ? std::string_view() : hpa_(col);
    int backs = 0;  // cub1s instead of hpa
    if (col_ >= 0 && col < col_ && !caps_.cub1.empty() && col_ - col <= 4 &&
        (hpa.empty() || static_cast<std::size_t>(col_ - col) * caps_.cub1.size() < hpa.size()))
        backs = col_ - col;
    const std::size_t along = backs > 0 ? static_cast<std::size_t>(backs) * caps_.cub1.size() : hpa.size();
    // The shortest way there; cup unless another is shorter.
    enum class Way { Cup, Home, Along, RowThenAlong };
    const std::string_view cup = cup_(row, col);
    Way way = Way::Cup;
    std::size_t best = cup.size();
    const auto consider = [&](Way candidate, std::size_t size) {
        if (size > 0 && size < best) {
            way = candidate;
            best = size;
        }
    };
    if (row == 0 && col == 0) consider(Way::Home, caps_.home.size());
    if (row == row_ && col_ >= 0) consider(Way::Along, along);
    // To the row (keeping the column), then along it: only where the
    // terminal can go to a row.
    std::string_view vpa;
    if (row_ >= 0 && col_ >= 0 && (col == col_ || along > 0) && !vpa_.empty()) {
        vpa = vpa_(row);
        consider(Way::RowThenAlong, vpa.size() + along);
    }
    const auto send_along = [&] {
        if (backs == 0) out_ += hpa;
        for (int i = 0; i < backs; ++i) out_ += caps_.cub1;
    };
    switch (way) {
    case Way::Cup: out_ += cup; break;
    case Way::Home: out_ += caps_.home; break;
    case Way::Along: send_along(); break;
    case Way::RowThenAlong:
        out_ += vpa;
        send_along();
        break;
    }
    row_ = row;
    col_ = col;
}

PC_HOT_PATH void CursesPainter::send_cell(std::uint8_t ch, std::uint8_t attr) {
    const TextStyle& s = styles_[attr];
    Style style{s.fg, s.bg, s.bold, s.blink, s.reverse};
    if (s.invisible && !s.reverse) {
        // Only the background shows: switch nothing else on or off.
        set_style(blank_style(s.bg));
        set_line_drawing(false);
        out_ += ' ';
    } else {
        set_style(style);
        set_line_drawing(line_drawing_[ch]);
        out_ += glyphs_[ch].view();
    }
    ++col_;
    // On the terminal's last column the cursor waits to wrap (or has
    // wrapped): where it stands is no longer known.
    if (col_ >= columns_) row_ = col_ = -1;
}

CursesPainter::Style CursesPainter::blank_style(int bg) const {
    Style style;
    style.bg = bg;
    // Switching reverse video or a background colour off switches all off:
    // nothing is kept then.
    if (!style_known_ || style_.reverse || (bg < 0 && style_.bg >= 0)) return style;
    style.fg = style_.fg;
    style.bold = style_.bold;
    style.blink = style_.blink;
    return style;
}

PC_HOT_PATH int CursesPainter::blank_background(std::uint8_t ch, std::uint8_t attr) const {
    const TextStyle& s = styles_[attr];
    // Reverse video (a coloured background without colours) is not what an
    // erased cell shows.
    if (s.reverse) return kNotBlank;
    if (s.invisible || blank_glyph_[ch]) return s.bg;
    return kNotBlank;
}

PC_HOT_PATH bool CursesPainter::erases_to(int background) const {
    return background != kNotBlank && (background < 0 || caps_.erases_in_colour);
}

int CursesPainter::clearing_background(const ScreenCells& cells) const {
    // Clearing in a colour colours the whole terminal: only where the
    // terminal is the PC's screen and nothing more.
    if (!caps_.erases_in_colour || columns_ != kCols || rows_ != kRows) return -1;
    std::array<int, 256> count{};
    int best = -1;
    int best_count = 0;
    for (int at = 0; at < kScreenBytes; at += 2) {
        const int bg = blank_background(cells[at], cells[at + 1]);
        if (bg < 0 || bg > 255) continue;
        if (++count[static_cast<std::size_t>(bg)] > best_count) {
            best_count = count[static_cast<std::size_t>(bg)];
            best = bg;
        }
    }
    return best;
}

PC_HOT_PATH bool CursesPainter::erase_cells(int row, int col, int count, int background, bool more_follow) {
    if (!erases_to(background)) return false;
    // The rest of the line, when the line ends where the PC's row does.
    const bool to_end = col + count >= kCols && columns_ == kCols && !caps_.el.empty();
    const std::string_view erase = to_end ? std::string_view(caps_.el) : ech_(count);
    if (erase.empty()) return false;
    // An erase leaves the cursor where it is: cells after these on the row
    // cost a move past them, which writing the blanks would not.
    std::size_t cost = erase.size();
    if (more_follow) cost += hpa_.empty() ? cup_(row, col + count).size() : hpa_(col + count).size();
    if (cost >= static_cast<std::size_t>(count)) return false;
    move_to(row, col);
    set_style(blank_style(background));
    out_ += erase;
    return true;
}

PC_HOT_PATH void CursesPainter::send_run(const ScreenCells& cells, const CellRun& run) {
    const int row = run.row;
    if (row >= rows_) return;
    const int end = std::min(run.col + run.length, columns_);
    for (int col = run.col; col < end;) {
        // A stretch of blanks of one background may go as one erase.
        const int bg = blank_background(cells[cell_offset(row, col)], cells[cell_offset(row, col) + 1]);
        int count = 1;
        if (erases_to(bg)) {
            while (col + count < end &&
                   blank_background(cells[cell_offset(row, col + count)], cells[cell_offset(row, col + count) + 1]) == bg)
                ++count;
            if (erase_cells(row, col, count, bg, col + count < end)) {
                col += count;
                continue;
            }
        }
        for (const int stop = col + count; col < stop; ++col) {
            const bool bottom_right = row == rows_ - 1 && col == columns_ - 1;
            const bool scrolls = bottom_right && caps_.auto_margins && !caps_.late_wrap;
            if (scrolls && caps_.rmam.empty()) return;  // writing there would scroll the screen
            move_to(row, col);
            if (scrolls) out_ += caps_.rmam;
            const int at = cell_offset(row, col);
            send_cell(cells[at], cells[at + 1]);
            if (scrolls) out_ += caps_.smam;
        }
    }
}

PC_HOT_PATH void CursesPainter::show_cursor(int visibility) {
    if (visibility == cursor_visibility_) return;
    cursor_visibility_ = visibility;
    output_.cursor(visibility);  // sent at once
}

PC_HOT_PATH void CursesPainter::paint(const ScreenCells& cells, const Cursor& cursor) {
    const int visibility = cursor.shape == CursorShape::Hidden ? 0 : cursor.shape == CursorShape::Solid ? 2 : 1;
    // A hidden cursor goes before the cells, so that it does not travel across them.
    if (visibility == 0) show_cursor(0);
    std::vector<CellRun>& runs = runs_;
    const bool repaint = !valid_;
    if (repaint) {
        // Cleared to the background most blanks have, the screen needs
        // only the cells that differ from such a blank.
        const int clearing = clearing_background(cells);
        normal_style();
        if (clearing >= 0) set_style(Style{-1, clearing});
        out_ += caps_.clear;
        if (caps_.clear.empty()) {
            row_ = col_ = -1;
            runs = whole_screen();
        } else {
            row_ = col_ = 0;
            runs = runs_where([&](int row, int col) {
                const int at = cell_offset(row, col);
                return blank_background(cells[at], cells[at + 1]) != clearing;
            });
        }
    } else {
        changed_runs(shown_, cells, runs);
        if (runs.empty() && same_cursor(shown_cursor_, cursor)) return;  // the terminal shows it already
    }
    for (const CellRun& run : runs) send_run(cells, run);
    if (visibility != 0) move_to(std::clamp(cursor.row, 0, kRows - 1), std::clamp(cursor.col, 0, kCols - 1));
    flush();
    if (visibility != 0) show_cursor(visibility);
    if (repaint) {
        shown_ = cells;
    } else {
        // Every cell that differed is in a run: copying the runs makes the
        // picture of the terminal whole again.
        for (const CellRun& run : runs) {
            const auto at = static_cast<std::size_t>(cell_offset(run.row, run.col));
            std::memcpy(shown_.data() + at, cells.data() + at, static_cast<std::size_t>(run.length) * 2);
        }
    }
    shown_cursor_ = cursor;
    valid_ = true;
}

void CursesPainter::paint_notice(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    show_cursor(0);
    normal_style();
    out_ += caps_.clear;
    char size[96];
    std::snprintf(size, sizeof size, "This terminal has %d columns and %d rows.", columns, rows);
    const std::string paragraphs[] = {
        "This game needs a terminal of at least 80 columns and 25 rows.",
        size,
        "Make the terminal larger and the game goes on.",
    };
    int row = 0;
    row_ = col_ = -1;
    for (const std::string& paragraph : paragraphs) {
        for (const std::string& line : wrap(paragraph, columns)) {
            if (row >= rows) break;
            out_ += cup_(row++, 0);
            // The last row keeps its last column free, so that nothing scrolls.
            const std::size_t room = static_cast<std::size_t>(row == rows ? columns - 1 : columns);
            out_ += line.substr(0, room);
        }
        ++row;  // a blank line between paragraphs
    }
    flush();
    valid_ = false;
}

}  // namespace pc::terminal
