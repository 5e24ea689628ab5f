// Which picture a terminal gets for the graphics screen, worked out from
// its answers to three queries sent together (kitty's graphics query,
// XTVERSION, then the primary device attributes) and from the settings that
// force a choice. Pure: the bytes are read elsewhere (picture_query.h).
//
// Every terminal answers the device attributes query, and answers in the
// order it was asked, so once that reply is in, the others that will ever
// come are in too: no waiting for a terminal that does not know them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::terminal {

enum class PictureMode {
    Kitty,       // kitty's graphics protocol: the picture as PNG
    Sixel,       // DEC sixel graphics
    Iterm2,      // iTerm2's inline images: the picture as PNG
    Sextants,    // symbol art, 2 x 3 blocks a cell (Unicode 13 sextants)
    Quadrants,   // symbol art, 2 x 2 blocks a cell (block elements)
    HalfBlocks,  // symbol art, 1 x 2 blocks a cell (upper half block)
};

// The setting's words: "kitty", "sixel", "iterm", "sextants", "quadrants",
// "halfblocks", and "symbols" for the symbol art that fits most fonts.
std::optional<PictureMode> picture_mode_named(std::string_view word);
const char* picture_mode_name(PictureMode mode);
// True for the modes that send pixels (kitty, sixel, iTerm2).
bool is_pixel_mode(PictureMode mode);

// The three queries, device attributes last.
extern const char kPictureQueries[];

// What the terminal's answers said.
struct ProbeReplies {
    bool complete = false;        // the device attributes reply came
    bool kitty_ok = false;        // kitty's query was answered OK
    bool sixel = false;           // device attributes list 4 (sixel graphics)
    std::string version;          // XTVERSION's text, e.g. "kitty(0.26.5)"
    std::string typed;            // bytes that were no reply: keys typed meanwhile
};

// Splits what came from the terminal into the replies and the rest. Replies
// to other queries (other kitty ids, other reports) and malformed ones are
// dropped, and so is whatever comes between the first reply and the end of
// the device attributes reply (a garbled answer); plain bytes and key
// sequences before and after that are kept in `typed`, in their order.
ProbeReplies parse_probe_replies(std::string_view bytes);

// What the program knows of its terminal besides the replies.
struct TerminalSetting {
    std::string term;             // $TERM
    std::string term_program;     // $TERM_PROGRAM (iTerm.app, WezTerm, ...)
    bool multiplexer = false;     // inside tmux or screen, which pass no pixels
    bool unicode = true;          // the locale is UTF-8
    std::string forced_picture;   // $FIFTEEN_PICTURE
    std::string forced_sixel;     // $FIFTEEN_SIXEL ("1" or "0")
};

// Whether the terminal is to be asked at all: not when a setting decides,
// in a multiplexer, or on the Linux console (which prints what it does not
// understand).
bool probe_wanted(const TerminalSetting& setting);

// The best picture this terminal shows. replies is null when the terminal
// was not asked.
PictureMode choose_picture(const TerminalSetting& setting, const ProbeReplies* replies);

}  // namespace pc::terminal
