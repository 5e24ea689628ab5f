/*
 * Turns the text of a .jhf file into glyphs made of pen strokes. load_jhf reads the file whole and
 * hands it to parse_jhf, which takes one record at a time, joining wrapped lines, and checks it
 * before decoding. Glyphs are stored in file order, and glyph() relies on that order to find a
 * character by its code.
 */
#include "platform/graphics/hershey_font.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace pc {

const HersheyGlyph* HersheyFont::glyph(unsigned char ch) const {
    // Codes below 32 are refused before the subtraction; 'A' (65) is glyph 33.
    if (ch < 32 || static_cast<std::size_t>(ch - 32) >= glyphs.size()) return nullptr;
    return &glyphs[ch - 32u];
}

namespace {

// Digits of a fixed-width field, spaces allowed; nothing when it holds
// anything else.
std::optional<int> field(std::string_view s) {
    int value = 0;
    bool any = false;
    for (char c : s) {
        if (c == ' ') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        any = true;
        // Stopping here keeps the next multiplication by ten well inside an int.
        if (value > 100000) return std::nullopt;
    }
    if (!any) return std::nullopt;
    return value;
}

}  // namespace

// One damaged record rejects the whole font, since skipping it would shift every later glyph to
// the wrong character.
std::optional<HersheyFont> parse_jhf(std::string_view text) {
    HersheyFont font;
    std::size_t pos = 0;
    auto next_line = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        return true;
    };
    std::string_view line;
    while (next_line(line)) {
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        if (line.size() < 8) return std::nullopt;
        const auto count = field(line.substr(5, 3));
        if (!field(line.substr(0, 5)) || !count || *count < 1) return std::nullopt;
        std::string data(line.substr(8));
        // The count includes the extents pair: 9 means 18 characters, 16 of them for points and
        // pen lifts.
        const std::size_t wanted = static_cast<std::size_t>(*count) * 2;
        std::string_view more;
        while (data.size() < wanted && next_line(more)) data += more;
        if (data.size() < wanted) return std::nullopt;
        // Coordinates are printable characters: any other byte is a damaged
        // record, never a point far off the glyph.
        for (std::size_t i = 0; i < wanted; ++i)
            if (data[i] < ' ' || data[i] > '~') return std::nullopt;

        HersheyGlyph g;
        // With 'M' and 'W' as extents, left is 77 - 82 = -5 and right is 87 - 82 = 5, an advance
        // of 10.
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        bool pen_down = false;
        for (std::size_t i = 2; i + 1 < wanted; i += 2) {
            if (data[i] == ' ' && data[i + 1] == 'R') {
                pen_down = false;
                continue;
            }
            // A stroke starts only when a point follows a lift, so repeated lifts leave no empty
            // strokes.
            if (!pen_down) g.strokes.emplace_back();
            g.strokes.back().push_back({data[i] - 'R', data[i + 1] - 'R'});
            pen_down = true;
        }
        font.glyphs.push_back(std::move(g));
    }
    if (font.glyphs.empty()) return std::nullopt;
    return font;
}

std::optional<HersheyFont> load_jhf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return parse_jhf(s.str());
}

}  // namespace pc
