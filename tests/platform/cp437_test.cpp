/*
 * Checks the conversion between code page 437 bytes and Unicode, and the character a terminal gets
 * instead of such a byte. Known pairs pin the forward direction, then a sweep of codes 1 to 255
 * feeds each result back through the reverse call. The fallback is swept over all 256 bytes for
 * its permitted range, then pinned for particular box pieces. The tests share no state and need no
 * order.
 */
#include "platform/video/cp437.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

struct Glyph {
    std::uint8_t ch;
    char32_t unicode;
};

TEST(Cp437, KnownGlyphs) {
    const Glyph cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x10, U'\u25BA'}, {0x11, U'\u25C4'},
        {0x18, U'\u2191'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},
        {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'},
        {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'}, {0xB3, U'\u2502'},
        {0xBA, U'\u2551'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
        {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xDC, U'\u2584'}, {0xDF, U'\u2580'},
        {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'},
        {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    // The casts make a failure print numbers; a uint8_t streamed as it is would come out as a raw
    // character.
    for (const Glyph& g : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(pc::cp437_to_unicode(g.ch)), static_cast<std::uint32_t>(g.unicode))
            << "character " << int(g.ch);
}

TEST(Cp437, EveryCharacterButZeroHasAGlyphOfItsOwnAndMapsBack) {
    std::set<char32_t> seen;
    // Zero is left out because it gives a space, as 0x20 does, so the insert would fail at 0x20.
    for (int ch = 1; ch < 256; ++ch) {
        const char32_t u = pc::cp437_to_unicode(static_cast<std::uint8_t>(ch));
        EXPECT_TRUE(u >= 0x20) << "character " << ch << " would reach the terminal as a control code";
        EXPECT_TRUE(seen.insert(u).second) << "character " << ch << " shares its glyph";
        EXPECT_EQ(pc::unicode_to_cp437(u), std::optional<std::uint8_t>(ch)) << "character " << ch;
    }
}

TEST(Cp437, TypedCharactersWithoutACodeHaveNone) {
    EXPECT_EQ(pc::unicode_to_cp437(U'\u20AC'), std::nullopt);  // euro sign
    EXPECT_EQ(pc::unicode_to_cp437(U'\u00E9'), std::optional<std::uint8_t>(0x82));
    // This value needs more than 16 bits, so the lookup must not cut it short.
    EXPECT_EQ(pc::unicode_to_cp437(U'\U0001F600'), std::nullopt);
}

TEST(Cp437, FallbackIsPrintableAsciiOrAVt100LineDrawingLetter) {
    const char* vt100_set = "`afgjklmnopqrstuvwxyz{|}~,+.-0hi";
    for (int ch = 0; ch < 256; ++ch) {
        const pc::Cp437Fallback f = pc::cp437_fallback(static_cast<std::uint8_t>(ch));
        if (f.line_drawing)
            EXPECT_NE(std::strchr(vt100_set, f.ch), nullptr) << "character " << ch;
        else
            EXPECT_TRUE(f.ch >= 0x20 && f.ch < 0x7F) << "character " << ch;
    }
}

TEST(Cp437, FallbackDrawsBoxesWithTheMatchingLines) {
    const struct {
        std::uint8_t ch;
        char letter;
    } boxes[] = {
        {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'}, {0xC4, 'q'}, {0xB3, 'x'},
        {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xBA, 'x'},
        {0xC5, 'n'}, {0xC3, 't'}, {0xB4, 'u'}, {0xC2, 'w'}, {0xC1, 'v'}, {0xDB, '0'},
    };
    for (const auto& b : boxes) {
        const pc::Cp437Fallback f = pc::cp437_fallback(b.ch);
        EXPECT_TRUE(f.line_drawing) << "character " << int(b.ch);
        EXPECT_EQ(f.ch, b.letter) << "character " << int(b.ch);
    }
    EXPECT_EQ(pc::cp437_fallback(0).ch, ' ');
    EXPECT_EQ(pc::cp437_fallback('A').ch, 'A');
    // 0xC4 gives 'q' too, as a horizontal line; only the flag tells the two apart.
    EXPECT_FALSE(pc::cp437_fallback('q').line_drawing);
}

}  // namespace
