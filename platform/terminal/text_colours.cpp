/*
 * Splits a PC attribute byte into terminal colours and flags; what the depth cannot express as a
 * colour number becomes bold or reverse.
 */
#include "platform/terminal/text_colours.h"

namespace pc {

ColourDepth colour_depth_for(int colours) {
    if (colours >= 16) return ColourDepth::Sixteen;
    if (colours >= 8) return ColourDepth::Eight;
    return ColourDepth::Mono;
}

int ansi_colour(int pc_colour) {
    // Bit 0 of a PC colour is blue and bit 2 red; ANSI has them swapped.
    const int c = pc_colour & 15;
    // Brown, 6 (binary 110), keeps bit 1 and moves bit 2 to bit 0: 3.
    return (c & 8) | ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
}

TextStyle text_style(std::uint8_t attr, ColourDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    TextStyle s;
    // Compared before eight colours fold the bright half: 0x19 is not marked, though both its
    // numbers become 4 there.
    s.invisible = fg == bg;
    s.blink = (attr & 0x80) != 0 && !s.invisible;
    switch (depth) {
    case ColourDepth::Sixteen:
        s.fg = ansi_colour(fg);
        s.bg = ansi_colour(bg);
        break;
    case ColourDepth::Eight:
        s.fg = ansi_colour(fg & 7);
        s.bg = ansi_colour(bg);
        s.bold = (fg & 8) != 0;
        break;
    case ColourDepth::Mono:
        s.bold = (fg & 8) != 0;
        s.reverse = bg != 0;
        break;
    }
    return s;
}

}  // namespace pc
