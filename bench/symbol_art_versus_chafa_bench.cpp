// The graphics screen as symbol art, ours against libchafa's, on the same
// 66x25 cells (an 80x25 terminal at 4:3) and the same symbols:
//   legibility: of the cells a one-pixel line crosses (horizontal, vertical,
//     diagonal), how many show the line's colour; and how many of
//     get_password's words read as text;
//   bytes: one whole frame, both encoded the same way (a cursor move a row,
//     SGR colours when they change, UTF-8 symbols), and chafa's own print;
//   CPU: microseconds per frame (median of 25).
// Usage: symbol_art_versus_chafa_bench
#include <chafa.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_state.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/terminal/graphics_painter.h"
#include "platform/terminal/symbol_art.h"
#include "platform/video/pc_palette.h"
#include "tools/tools.h"

namespace {

using pc::terminal::SymbolCell;
using Clock = std::chrono::steady_clock;

// Both renderers are brought to one form, a row-major vector of kRows by kCols cells with terminal
// colour numbers 0 to 15, and cell (r, c) sits at r * kCols + c. The encoder, the line count and
// the word search all index it that way, so one set of measures serves both.
constexpr int kCols = 66, kRows = 25;

// xterm's 16 colour numbers of the PC colours (blue and red change places,
// the bright half keeps its own).
int ansi(int pc) {
    // The swap exchanges bits 0 and 2 of the number, so 1 and 4 trade places and so do 3 and 6,
    // while 0, 2, 5 and 7 stay.
    static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // Bit 3 passes through untouched: 9 gives 8 | kMap[1] = 12. Higher bits are dropped, so the
    // result stays within 0 to 15.
    return (pc & 8) | kMap[pc & 7];
}

// The length follows the code point: U+2580 becomes the three bytes E2 96 80, while the sextants
// from U+1FB00 on need four (F0 9F AC 80), which weighs on the frame size.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) s += static_cast<char>(c);
    else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// One whole frame of cells (colours as terminal numbers) as terminal bytes.
std::size_t frame_bytes(const std::vector<SymbolCell>& cells) {
    std::string out;
    // -1 equals no colour, so the first cell sends both of its colours. The pair then carries over
    // from row to row, as a cursor move leaves the colours alone.
    int fg = -1, bg = -1;
    auto sgr = [&](int fore, int back) {
        // Colours 0 to 7 use codes 30 to 37 and 8 to 15 use 90 to 97, hence the 82: colour 12
        // gives 94. The background codes lie ten higher, so 12 gives 104 there.
        if (fore != fg) out += "\x1b[" + std::to_string(fore < 8 ? 30 + fore : 82 + fore) + "m";
        if (back != bg) out += "\x1b[" + std::to_string(back < 8 ? 40 + back : 92 + back) + "m";
        fg = fore;
        bg = back;
    };
    for (int r = 0; r < kRows; ++r) {
        // Terminal rows and columns count from 1, so column 8 is the offset 7 that ours() passes:
        // 7 + 66 + 7 = 80 centres the picture.
        out += "\x1b[" + std::to_string(r + 1) + ";8H";
        for (int c = 0; c < kCols; ++c) {
            const SymbolCell& cell = cells[static_cast<std::size_t>(r * kCols + c)];
            // A blank shows no foreground, so it keeps the one in force and saves a colour change.
            // Only before any colour has been sent does it use its own.
            sgr(cell.glyph == U' ' && fg >= 0 ? fg : cell.fg, cell.bg);
            out += utf8(cell.glyph);
        }
    }
    return out.size();
}

// Owns one reference to each of the three chafa objects and releases them in the destructor, so it
// must not be copied. The canvas holds the last picture rendered, which printed() then encodes.
struct Chafa {
    ChafaSymbolMap* map;
    ChafaCanvasConfig* config;
    ChafaCanvas* canvas;
    explicit Chafa(pc::terminal::SymbolSet set) {
        map = chafa_symbol_map_new();
        // Half blocks, blank and solid are in both sets; only the quadrants or sextants differ, to
        // match the set our renderer is given.
        const unsigned tags = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                              (set == pc::terminal::SymbolSet::Sextants ? CHAFA_SYMBOL_TAG_SEXTANT : CHAFA_SYMBOL_TAG_QUAD) |
                              CHAFA_SYMBOL_TAG_HALF;
        chafa_symbol_map_add_by_tags(map, static_cast<ChafaSymbolTags>(tags));
        config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, kCols, kRows);
        chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16);
        chafa_canvas_config_set_symbol_map(config, map);
        // Made last, because the canvas takes its size, colour mode and symbols from the
        // configuration as it stands here.
        canvas = chafa_canvas_new(config);
    }
    ~Chafa() {
        chafa_canvas_unref(canvas);
        chafa_canvas_config_unref(config);
        chafa_symbol_map_unref(map);
    }
    // Cells with colours as terminal numbers.
    std::vector<SymbolCell> render(const std::vector<std::uint8_t>& rgb) {
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), pc::kGraphicsWidth, pc::kGraphicsHeight,
                                     pc::kGraphicsWidth * 3);
        std::vector<SymbolCell> cells(static_cast<std::size_t>(kCols * kRows));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                gint fg = 0, bg = 0;
                // Raw colours are the 16 colours' numbers here (-1: none).
                chafa_canvas_get_raw_colors_at(canvas, c, r, &fg, &bg);
                // The background is settled first because a missing foreground falls back to it:
                // fg -1 on bg 7 becomes 7 on 7, and with both missing the cell is 0 on 0.
                if (bg < 0) bg = 0;
                if (fg < 0) fg = bg;
                SymbolCell& cell = cells[static_cast<std::size_t>(r * kCols + c)];
                cell.glyph = chafa_canvas_get_char_at(canvas, c, r);
                cell.fg = static_cast<std::uint8_t>(std::clamp(fg, 0, 15));
                cell.bg = static_cast<std::uint8_t>(std::clamp(bg, 0, 15));
            }
        return cells;
    }
    std::size_t printed() {
        // The fallback description does not depend on the terminal the benchmark runs in, so the
        // byte count is the same everywhere.
        ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
        GString* s = chafa_canvas_print(canvas, info);
        // The length is read before the string goes, since TRUE frees its characters as well.
        const std::size_t n = s->len;
        g_string_free(s, TRUE);
        chafa_term_info_unref(info);
        return n;
    }
};

std::vector<std::uint8_t> rgb_of(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> rgb(pixels.size() * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The mask keeps the index within 16 colours; each entry holds red, green and blue from
        // bits 16, 8 and 0.
        const std::uint32_t c = pc::kPalette[pixels[i] & 15];
        rgb[3 * i] = static_cast<std::uint8_t>(c >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(c);
    }
    return rgb;
}

// Ours, colours turned into terminal numbers as the painter sends them.
std::vector<SymbolCell> ours(const std::vector<std::uint8_t>& pixels, const std::vector<pc::DrawnText>& texts,
                             pc::terminal::SymbolSet set) {
    // A new one for each call, so no frame gains from the one before, and its setup counts in the
    // time measured.
    pc::terminal::SymbolArt art;
    std::vector<SymbolCell> cells = pc::terminal::symbol_frame(pixels, texts, art, {7, 0, kCols, kRows}, set);
    for (SymbolCell& c : cells) {
        c.fg = static_cast<std::uint8_t>(ansi(c.fg));
        c.bg = static_cast<std::uint8_t>(ansi(c.bg));
    }
    return cells;
}

template <class F>
double median_us(F&& f) {
    std::vector<double> t;
    for (int i = 0; i < 25; ++i) {
        const auto start = Clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    // With 25 runs this is t[12], with twelve on either side, so a slow first run does not move
    // it.
    return t[t.size() / 2];
}

// Of the cells the lines cross, those that show anything but the ground
// (whichever colour numbers the renderer chose for the line and the ground).
int line_cells_shown(const std::vector<SymbolCell>& cells, const std::vector<std::pair<int, int>>& crossed) {
    std::vector<int> count(16);
    for (const SymbolCell& cell : cells) ++count[cell.bg & 15];
    // The ground is the commonest background; on a tie the lowest number wins.
    const int ground = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    int shown = 0;
    for (const auto& [r, c] : crossed) {
        const SymbolCell& cell = cells[static_cast<std::size_t>(r * kCols + c)];
        // A blank's foreground is invisible, so it does not count: on ground 7, a blank with fg 4
        // and bg 7 is not shown, but a half block in those colours is. A cell with the colours
        // reversed counts through its background.
        if ((cell.glyph != U' ' && cell.fg != ground) || cell.bg != ground) ++shown;
    }
    return shown;
}

int words_read(const std::vector<SymbolCell>& cells, const std::vector<std::string>& words) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        for (int c = 0; c < kCols; ++c) {
            const char32_t g = cells[static_cast<std::size_t>(r * kCols + c)].glyph;
            // One character per cell keeps neighbours adjacent, and '#' occurs in none of the
            // words, so a word drawn with block symbols cannot match.
            row += g < 128 ? static_cast<char>(g) : '#';
        }
        rows.push_back(row);
    }
    int n = 0;
    for (const std::string& w : words)
        n += std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(w) != std::string::npos; });
    return n;
}

}  // namespace

int main() {
    // A picture of one-pixel lines in blue on grey: across, down, diagonal.
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(pc::kGraphicsWidth) * pc::kGraphicsHeight, 7);
    std::vector<std::pair<int, int>> crossed;
    // Gives (row, column), the order line_cells_shown unpacks. Multiplying before dividing keeps
    // the fraction until the end.
    auto cell_of = [](int x, int y) { return std::make_pair(y * kRows / pc::kGraphicsHeight, x * kCols / pc::kGraphicsWidth); };
    for (int x = 0; x < pc::kGraphicsWidth; ++x) {
        lines[static_cast<std::size_t>(133 * pc::kGraphicsWidth + x)] = 1;
        crossed.push_back(cell_of(x, 133));
    }
    for (int y = 0; y < pc::kGraphicsHeight; ++y) {
        lines[static_cast<std::size_t>(y * pc::kGraphicsWidth + 413)] = 1;
        crossed.push_back(cell_of(413, y));
        // Four across for three down, so y = 100 gives x = 133; the picture must be at least that
        // wide for its height, or x would run into the next row.
        const int x = y * 4 / 3;
        lines[static_cast<std::size_t>(y * pc::kGraphicsWidth + x)] = 1;
        crossed.push_back(cell_of(x, y));
    }
    // Many pixels of a line fall in the same cell, and unique drops only neighbouring duplicates,
    // so the sort must come first.
    std::sort(crossed.begin(), crossed.end());
    crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());

    // get_password's screen after a wrong entry.
    pc::ScriptedBackend backend;
    backend.record_frames(false);
    const pc::HostedMachine host(backend);  // a fresh machine on this backend
    pc::initgraph(nullptr, nullptr, "");
    // Queued before the call, which reads it while running. The five letters are what "*****" in
    // the word list stands for, so the two must change together.
    backend.type("guess\r");
    try {
        get_password("Please enter the password", "secret");
    } catch (const pc::ScriptEnded&) {
    }
    const std::vector<std::uint8_t> screen = pc::graphics_state().pixels;
    const std::vector<pc::DrawnText> texts = pc::graphics_state().texts;
    const std::vector<std::string> words = {"Please enter the password", "Enter password :", "*****",
                                            "NOT MORE THAN 6 CHARECTORS", "Wrong Password!!!"};

    std::printf("symbol art on %dx%d cells (an 80x25 terminal at 4:3): ours against libchafa %d.%d\n", kCols, kRows,
                CHAFA_MAJOR_VERSION, CHAFA_MINOR_VERSION);
    std::printf("%-22s %14s %12s %12s %12s %12s\n", "", "line cells", "words read", "frame bytes", "chafa print",
                "us a frame");
    for (pc::terminal::SymbolSet set : {pc::terminal::SymbolSet::Quadrants, pc::terminal::SymbolSet::Sextants}) {
        const char* name = set == pc::terminal::SymbolSet::Quadrants ? "quadrants" : "sextants";
        const std::vector<std::uint8_t> lines_rgb = rgb_of(lines), screen_rgb = rgb_of(screen);
        const std::vector<pc::DrawnText> none;
        const std::vector<SymbolCell> our_lines = ours(lines, none, set), our_screen = ours(screen, texts, set);
        const double our_us = median_us([&] { ours(screen, texts, set); });
        Chafa chafa(set);
        const std::vector<SymbolCell> chafa_lines = chafa.render(lines_rgb);
        const std::vector<SymbolCell> chafa_screen = chafa.render(screen_rgb);
        // Must follow the render of the screen, as it encodes whatever the canvas holds; after the
        // lines it would measure the wrong picture.
        const std::size_t printed = chafa.printed();
        // Covers drawing and reading the cells back, not printing, just as our time covers
        // building the cells and converting colours but not encoding.
        const double chafa_us = median_us([&] { chafa.render(screen_rgb); });
        // "ours, " and 16 columns make 22, as do "libchafa, " and 12, which lines both rows up
        // with the heading.
        std::printf("ours, %-16s %6d of %4zu %6d of %zu %12zu %12s %12.0f\n", name, line_cells_shown(our_lines, crossed),
                    crossed.size(), words_read(our_screen, words), words.size(), frame_bytes(our_screen), "-", our_us);
        std::printf("libchafa, %-12s %6d of %4zu %6d of %zu %12zu %12zu %12.0f\n", name,
                    line_cells_shown(chafa_lines, crossed), crossed.size(), words_read(chafa_screen, words),
                    words.size(), frame_bytes(chafa_screen), printed, chafa_us);
    }
    pc::closegraph();
    return 0;
}
