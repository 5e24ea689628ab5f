// Stroked fonts in the Hershey vector format (.jhf): one glyph per record,
// ASCII 32 upwards in file order. A record is a 5-column number, a 3-column
// count N of coordinate pairs (the extents pair included), then N pairs of
// printable characters, each coordinate the character minus 'R'. The first
// pair is the glyph's left and right extent; a pair " R" lifts the pen. y
// grows downward.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct StrokePoint {
    int x, y;
};

struct HersheyGlyph {
    int left = 0, right = 0;                         // advance = right - left
    std::vector<std::vector<StrokePoint>> strokes;   // pen-down runs of points
};

struct HersheyFont {
    std::vector<HersheyGlyph> glyphs;  // glyphs[i] is ASCII 32 + i
    // The glyph for a character, or null when the font has none.
    const HersheyGlyph* glyph(unsigned char ch) const;
};

// Reads the records of a .jhf file's text. A record whose data runs past
// its line continues on the next (some copies wrap long glyphs). Nothing
// when no record can be read.
std::optional<HersheyFont> parse_jhf(std::string_view text);

// Reads a .jhf file; nothing when it is missing or unreadable.
std::optional<HersheyFont> load_jhf(const std::string& path);

}  // namespace pc
