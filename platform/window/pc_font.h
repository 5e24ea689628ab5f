// The PC's 8x16 text font, read at run time from a font a Debian package
// installs: console-data's PSF1 font (glyph index = code page 437 code) or,
// failing that, GNU Unifont's hex file (glyphs looked up by the Unicode
// character that shows each code page 437 code).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/gzip_file.h"
#include "platform/graphics/psf_font.h"

namespace pc::win {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// One byte a scan line, the leftmost pixel in the high bit.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

struct PcFont {
    std::array<Glyph, 256> glyphs{};
    std::string source;  // the file it was read from
};

enum class FontFormat { Psf1, UnifontHex };

struct FontFile {
    FontFormat format;
    std::string path;
};

// Where the fonts are on a Debian system, in the order they are tried.
const std::vector<FontFile>& default_font_files();

// The first 256 glyphs of a font of 16-line glyphs as the PC font (its
// source left empty).
inline PcFont pc_font_of(const BitmapFont& font) {
    PcFont pc;
    for (int code = 0; code < 256; ++code) {
        const std::span<const std::uint8_t> rows = font.glyph(static_cast<unsigned char>(code));
        std::copy(rows.begin(), rows.end(), pc.glyphs[static_cast<std::size_t>(code)].begin());
    }
    return pc;
}

// The PC font in a PSF1 font of 8x16 glyphs (256 or 512 of them; the first
// 256 are taken), read with the console-font reader of the graphics screen.
// Throws std::runtime_error saying what is wrong with it.
PcFont parse_psf1(std::span<const std::uint8_t> bytes);

// Parses unifont.hex text ("CODE:HEX" lines), keeping the 8-wide glyph of
// the Unicode character behind each code page 437 code. Codes whose
// character is missing or only 16 wide keep an empty glyph.
PcFont parse_unifont_hex(std::string_view text);

// The codes 01h-FEh that should show ink but have an empty glyph (the space,
// 20h, is the one code in that range that is blank).
std::vector<int> missing_glyphs(const PcFont& font);

// A file's bytes, unpacked when it is gzip-compressed. Throws
// std::runtime_error when it cannot be read.
using pc::read_maybe_gzipped;

// The first of files that reads, parses and has every glyph 01h-FEh.
// Throws std::runtime_error naming each file tried and what was wrong.
PcFont load_pc_font(const std::vector<FontFile>& files = default_font_files());

}  // namespace pc::win
