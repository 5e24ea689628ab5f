// Code page 437, the PC's character set, in terms today's terminals and
// fonts understand.
#pragma once
#include <cstdint>
#include <optional>

namespace pc {

// The Unicode character that shows code page 437 character ch as the PC
// drew it: 1-31 and 127 are the PC's graphics (16 is U+25BA, 127 the house
// U+2302), 0 shows as a blank (U+0020).
char32_t cp437_to_unicode(std::uint8_t ch);

// The code page 437 character drawn as code point cp, if there is one
// (ASCII maps to itself; U+0000 to 0).
std::optional<std::uint8_t> unicode_to_cp437(char32_t cp);

// What to show where only ASCII and the VT100 line-drawing set are at hand
// (a terminal whose locale is not UTF-8). When line_drawing is set, ch is the
// VT100 alternate-set letter ('q' horizontal line, 'l' top-left corner, '0'
// solid block, ...); otherwise ch is a printable ASCII character.
struct Cp437Fallback {
    char ch;
    bool line_drawing;
};
Cp437Fallback cp437_fallback(std::uint8_t ch);

}  // namespace pc
