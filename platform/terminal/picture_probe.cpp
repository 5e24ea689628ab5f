#include "platform/terminal/picture_probe.h"

#include <array>
#include <utility>

#include "platform/terminal/sixel_frame.h"

namespace pc::terminal {

namespace {

constexpr std::array<std::pair<std::string_view, PictureMode>, 6> kNames = {{
    {"kitty", PictureMode::Kitty},
    {"sixel", PictureMode::Sixel},
    {"iterm", PictureMode::Iterm2},
    {"sextants", PictureMode::Sextants},
    {"quadrants", PictureMode::Quadrants},
    {"halfblocks", PictureMode::HalfBlocks},
}};

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Where the string sequence starting at `from` (after its introducer) ends:
// the index just past its ESC \ terminator, or npos when it is unfinished or
// another escape interrupts it (then `end` is where that escape starts).
std::size_t string_end(std::string_view bytes, std::size_t from, std::size_t& content_end) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\a') {  // some terminals end strings with BEL
            content_end = i;
            return i + 1;
        }
        if (bytes[i] != '\x1b') continue;
        content_end = i;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\\') return i + 2;
        return std::string_view::npos;
    }
    content_end = bytes.size();
    return std::string_view::npos;
}

// kitty's answer to the query with id 31: "Gi=31;OK" (keys in any order).
void read_kitty(std::string_view content, ProbeReplies& out) {
    if (!starts_with(content, "G")) return;
    const std::size_t semi = content.find(';');
    if (semi == std::string_view::npos) return;
    std::string_view keys = content.substr(1, semi - 1);
    bool ours = false;
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        if (keys.substr(0, comma) == "i=31") ours = true;
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
    }
    if (ours && content.substr(semi + 1) == "OK") out.kitty_ok = true;
}

// A device attributes reply "ESC [ ? n ; n ... c": numbers and semicolons
// only, starting with a number (kitty ends its list with a semicolon).
bool well_formed_attributes(std::string_view params) {
    if (params.size() < 2 || params[0] != '?' || params[1] < '0' || params[1] > '9') return false;
    for (char c : params.substr(1))
        if ((c < '0' || c > '9') && c != ';') return false;
    return true;
}

}  // namespace

const char kPictureQueries[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[>0q\x1b[c";

std::optional<PictureMode> picture_mode_named(std::string_view word) {
    if (word == "symbols") return PictureMode::Quadrants;
    for (const auto& [name, mode] : kNames)
        if (word == name) return mode;
    return std::nullopt;
}

const char* picture_mode_name(PictureMode mode) {
    for (const auto& [name, m] : kNames)
        if (m == mode) return name.data();
    return "";
}

bool is_pixel_mode(PictureMode mode) {
    return mode == PictureMode::Kitty || mode == PictureMode::Sixel || mode == PictureMode::Iterm2;
}

ProbeReplies parse_probe_replies(std::string_view bytes) {
    ProbeReplies out;
    // Once the terminal has begun to answer, whatever it sends up to the end
    // of the device attributes reply is its answer, whether understood or not.
    bool answering = false;
    auto typed = [&](std::string_view b) {
        if (!answering || out.complete) out.typed.append(b);
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\x1b' || i + 1 >= bytes.size()) {
            typed(bytes.substr(i, 1));  // a typed byte, or a lone Esc at the end
            ++i;
            continue;
        }
        const char intro = bytes[i + 1];
        if (intro == '_' || intro == 'P') {
            // APC (kitty) or DCS (XTVERSION): replies, never keys.
            if (!out.complete) answering = true;
            std::size_t content_end = 0;
            const std::size_t end = string_end(bytes, i + 2, content_end);
            const std::string_view content = bytes.substr(i + 2, content_end - (i + 2));
            // Answers come in the order asked: after the device attributes
            // reply nothing answers these queries.
            if (end != std::string_view::npos) {
                if (!out.complete && intro == '_') read_kitty(content, out);
                else if (!out.complete && starts_with(content, ">|")) out.version = std::string(content.substr(2));
                i = end;
            } else {
                i = content_end;  // unfinished or broken: dropped up to the next escape
            }
            continue;
        }
        if (intro == '[') {
            // CSI: parameter bytes, intermediate bytes, one final byte.
            std::size_t j = i + 2;
            while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;
            const std::string_view params = bytes.substr(i + 2, j - (i + 2));
            while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F) ++j;
            const bool reply_like = !params.empty() && (params[0] == '?' || params[0] == '>');
            if (reply_like && !out.complete) answering = true;
            if (j >= bytes.size() || bytes[j] < 0x40 || bytes[j] > 0x7E) {
                // Unfinished or malformed: a reply's remains are dropped; a key's kept.
                if (!reply_like) typed(bytes.substr(i, j - i));
                i = j;
                continue;
            }
            const std::string_view whole = bytes.substr(i, j + 1 - i);
            if (bytes[j] == 'c' && well_formed_attributes(params) && !out.complete) {
                out.complete = true;
                out.sixel = device_attributes_offer_sixel(whole);
            } else if (!reply_like) {
                typed(whole);  // a key: arrows, function keys, a mouse report
            }
            i = j + 1;
            continue;
        }
        // Esc and anything else (Alt+key, SS3 keys): typed.
        typed(bytes.substr(i, 1));
        ++i;
    }
    return out;
}

bool probe_wanted(const TerminalSetting& setting) {
    if (picture_mode_named(setting.forced_picture)) return false;
    if (setting.forced_sixel == "1") return false;
    if (setting.multiplexer) return false;
    return setting.term != "linux" && setting.term != "dumb";
}

PictureMode choose_picture(const TerminalSetting& setting, const ProbeReplies* replies) {
    // Symbol art fit for the font: sextants where the terminal draws block
    // symbols itself, quadrants in most fonts, the upper half block (which
    // code page 437 and every console font have) on the Linux console and
    // without UTF-8.
    auto symbols = [&]() {
        if (!setting.unicode || setting.term == "linux") return PictureMode::HalfBlocks;
        if (replies) {
            for (std::string_view own : {"kitty", "foot", "WezTerm", "contour"})
                if (starts_with(replies->version, own)) return PictureMode::Sextants;
        }
        return PictureMode::Quadrants;
    };
    if (const auto forced = picture_mode_named(setting.forced_picture)) {
        if (!setting.unicode && (*forced == PictureMode::Sextants || *forced == PictureMode::Quadrants))
            return PictureMode::HalfBlocks;
        return *forced;
    }
    if (setting.forced_sixel == "1") return PictureMode::Sixel;
    if (!replies || !replies->complete) return symbols();
    if (replies->kitty_ok) return PictureMode::Kitty;
    const bool iterm = starts_with(replies->version, "iTerm2") || starts_with(replies->version, "WezTerm") ||
                       (replies->version.empty() && (setting.term_program == "iTerm.app" || setting.term_program == "WezTerm"));
    if (iterm) return PictureMode::Iterm2;
    if (replies->sixel && setting.forced_sixel != "0") return PictureMode::Sixel;
    return symbols();
}

}  // namespace pc::terminal
