// How an attribute byte of the colour text adapter looks on a terminal that
// offers 16, 8 or no colours.
#pragma once
#include <cstdint>

namespace pc {

enum class ColourDepth { Mono, Eight, Sixteen };

// The depth a terminal reporting this many colours gets.
ColourDepth colour_depth_for(int colours);

// The terminal (ANSI) colour number of PC colour 0-15. The PC numbers blue
// 1 and red 4, ANSI the other way round; PC brown (6) is ANSI dark yellow.
// The bright half keeps its place: PC 8-15 are ANSI 8-15.
int ansi_colour(int pc_colour);

struct TextStyle {
    int fg = -1;  // terminal colour numbers; -1 on a terminal without colour
    int bg = -1;
    bool bold = false;       // bright foreground where only 8 colours exist
    bool blink = false;      // bit 7
    bool reverse = false;    // a coloured background on a terminal without colour
    bool invisible = false;  // foreground equals background: the glyph cannot be seen
};

// Attribute byte: foreground bits 0-3, background bits 4-6, blink bit 7.
TextStyle text_style(std::uint8_t attr, ColourDepth depth);

}  // namespace pc
