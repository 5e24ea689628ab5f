#include "platform/terminal/graphics_painter.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <curses.h>

#include "platform/graphics/graphics_state.h"
#include "platform/terminal/curses_keyboard.h"
#include "platform/terminal/sixel_frame.h"
#include "platform/terminal/terminfo_output.h"

namespace pc::terminal {

bool terminal_shows_sixel() {
    if (const char* forced = std::getenv("FIFTEEN_SIXEL"); forced && *forced) return std::strcmp(forced, "0") != 0;
    const char* term = std::getenv("TERM");
    if (std::getenv("TMUX") || (term && (std::strncmp(term, "screen", 6) == 0 || std::strncmp(term, "tmux", 4) == 0)))
        return false;
    static const char query[] = "\x1b[c";
    if (::write(STDOUT_FILENO, query, sizeof query - 1) != static_cast<ssize_t>(sizeof query - 1)) return false;
    // The reply ends in 'c'; the terminal is given a quarter of a second,
    // once. Keys typed in that instant come with it and are handed back.
    std::string reply;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[64];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) break;
        reply.append(buf, static_cast<std::size_t>(n));
        const std::size_t start = reply.find("\x1b[?");
        if (start != std::string::npos && reply.find('c', start) != std::string::npos) break;
        if (reply.size() > 256) break;
    }
    std::size_t start = reply.find("\x1b[?");
    std::size_t end = start == std::string::npos ? std::string::npos : reply.find('c', start);
    if (end == std::string::npos) start = end = reply.size();
    else ++end;
    const std::string typed = reply.substr(0, start) + reply.substr(end);
    // Back to the keyboard, which decodes them before what it reads next.
    unread_input(typed);
    return device_attributes_offer_sixel(reply.substr(start, end - start));
}

GraphicsPainter::GraphicsPainter(ColourDepth depth, bool unicode) : depth_(depth), unicode_(unicode) {
    cup_ = capability("cup");
    clear_ = capability("clear");
    sgr0_ = capability("sgr0");
    setaf_ = capability("setaf");
    setab_ = capability("setab");
    if (setaf_.empty() || setab_.empty()) depth_ = ColourDepth::Mono;
}

void GraphicsPainter::set_colours(int upper, int lower) {
    int fg = ansi_colour(upper), bg = ansi_colour(lower);
    // Eight colours: the bright half shows as its dark twin.
    if (depth_ == ColourDepth::Eight) {
        fg &= 7;
        bg &= 7;
    }
    if (fg != fg_) out_ += with_parameters(setaf_, fg);
    if (bg != bg_) out_ += with_parameters(setab_, bg);
    fg_ = fg;
    bg_ = bg;
}

void GraphicsPainter::send_cell(const HalfBlockCell& cell) {
    if (depth_ == ColourDepth::Mono) {
        // No colours: a lit half (any colour but black) is drawn, a black one is not.
        static const char32_t kBlocks[4] = {U' ', U'\u2584', U'\u2580', U'\u2588'};
        static const char kAscii[4] = {' ', '.', '\'', '#'};
        const int lit = (cell.upper != 0 ? 2 : 0) | (cell.lower != 0 ? 1 : 0);
        out_ += unicode_ ? utf8(kBlocks[lit]) : std::string(1, kAscii[lit]);
        return;
    }
    if (unicode_) {
        set_colours(cell.upper, cell.lower);
        out_ += utf8(U'\u2580');  // upper half block: the upper pixel in front
    } else {
        set_colours(cell.upper, cell.upper);
        out_ += ' ';
    }
}

void GraphicsPainter::paint_half_blocks(const std::uint8_t* pixels, int columns, int rows) {
    HalfBlockView view = half_block_view(pixels, kGraphicsWidth, kGraphicsHeight, columns, rows);
    const bool fresh = !valid_ || view.cols != shown_.cols || view.rows != shown_.rows ||
                       view.width != shown_.width || view.height != shown_.height;
    if (fresh) {
        curs_set(0);  // through curses, which keeps track of it
        out_ += sgr0_ + clear_;
        fg_ = bg_ = -1;
        if (view.rows >= 1 && view.cols >= 2) {
            out_ += with_parameters(cup_, view.rows - 1, 0);
            // The last column of the last row stays free, so that nothing scrolls.
            out_ += view.notice.substr(0, static_cast<std::size_t>(view.cols - 1));
        }
    }
    for (int r = 0; r < view.height; ++r) {
        int next_col = -1;  // where the terminal's cursor stands after the last cell sent
        for (int c = 0; c < view.width; ++c) {
            const HalfBlockCell& cell = view.at(r, c);
            if (!fresh) {
                const HalfBlockCell& old = shown_.at(r, c);
                if (old.upper == cell.upper && old.lower == cell.lower) continue;
            }
            if (next_col != c) out_ += with_parameters(cup_, view.top + r, view.left + c);
            send_cell(cell);
            next_col = c + 1;
        }
    }
    if (!out_.empty()) {
        out_ += sgr0_;
        fg_ = bg_ = -1;
        write_all(out_);
        out_.clear();
    }
    shown_ = std::move(view);
    valid_ = true;
}

void GraphicsPainter::paint_sixel(const std::uint8_t* pixels) {
    const std::string picture = sixel_frame(pixels, kGraphicsWidth, kGraphicsHeight);
    if (picture.empty()) return;
    if (!valid_) {
        curs_set(0);
        out_ += sgr0_ + clear_;
    }
    // Sixel display mode: the picture stands at the top-left corner and
    // never scrolls the screen, whatever the terminal's height.
    out_ += "\x1b[?80h";
    out_ += picture;
    out_ += "\x1b[?80l";
    write_all(out_);
    out_.clear();
    shown_ = HalfBlockView{};
    valid_ = true;
}

}  // namespace pc::terminal
