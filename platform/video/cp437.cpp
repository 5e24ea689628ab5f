#include "platform/video/cp437.h"

#include <array>

namespace pc {
namespace {

// The PC's graphics for the control characters 0-31 (0 is drawn as a blank).
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t kHouse = 0x2302;  // character 127

// Characters 128-255: accented letters, box drawing, blocks, Greek and maths.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Stand-ins without Unicode, one character per code, and beside each a mark:
// 'L' when the stand-in is a letter of the VT100 line-drawing set.
constexpr char kLowFallback[] = " oo*`**~0o0*****+,|!PS_|-.+,m--.";
// The mark is needed because one character can mean two things: 247 and 249 both give '~', but
// only 249 is marked as a line-drawing letter.
constexpr char kLowFallbackSet[] = "....L..LL.L.....LL......LLLLL.LL";
constexpr char kHighFallback[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUc}YPf"
    "aiounNao?--//!<>"
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000"
    "aBG{SsutFOOd8fen"
    "=gzy()/~f~.vn2# ";
constexpr char kHighFallbackSet[] =
    "................"
    "............L..."
    "................"
    "LLLLLLLLLLLLLLLL"
    "LLLLLLLLLLLLLLLL"
    "LLLLLLLLLLLLLLLL"
    "...L............"
    ".LLL....LL......";
// The sizes include the closing NUL: 32 + 1 here, 128 + 1 below. A character dropped from one
// string stops the build; two exchanged ones go unnoticed.
static_assert(sizeof kLowFallback == 33 && sizeof kLowFallbackSet == 33);
static_assert(sizeof kHighFallback == 129 && sizeof kHighFallbackSet == 129);

}  // namespace

char32_t cp437_to_unicode(std::uint8_t ch) {
    if (ch < 32) return kLow[ch];
    if (ch < 127) return ch;
    if (ch == 127) return kHouse;
    return kHigh[ch - 128];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t cp) {
    // Control codes come back unchanged too, so U+0001 and U+263A both give 1. U+007F passes on to
    // the search and finds nothing, since 127 is the house.
    if (cp < 127) return static_cast<std::uint8_t>(cp);
    // Tries the codes upwards and returns the first that matches: U+00E9 is found at 130, the
    // third entry of kHigh.
    for (int ch = 1; ch < 256; ++ch)
        if (ch != 32 && cp437_to_unicode(static_cast<std::uint8_t>(ch)) == cp)
            return static_cast<std::uint8_t>(ch);
    return std::nullopt;
}

Cp437Fallback cp437_fallback(std::uint8_t ch) {
    if (ch < 32) return {kLowFallback[ch], kLowFallbackSet[ch] == 'L'};
    if (ch < 127) return {static_cast<char>(ch), false};
    if (ch == 127) return {'^', false};
    // The same index reads both strings, so they must stay aligned: 196 reads entry 68 of each,
    // 'q' and 'L', the horizontal line.
    return {kHighFallback[ch - 128], kHighFallbackSet[ch - 128] == 'L'};
}

}  // namespace pc
