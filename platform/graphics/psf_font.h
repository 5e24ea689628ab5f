// Bitmap fonts of the Linux console (PSF version 1, as console-data ships
// them, gzip-compressed or not): 256 or 512 glyphs 8 pixels wide, one byte
// per row, the leftmost pixel in bit 7, glyph index = character code.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc {

struct BitmapFont {
    int height = 0;                  // rows per glyph
    std::vector<std::uint8_t> rows;  // 256 glyphs of `height` rows
    // The rows of one glyph.
    std::span<const std::uint8_t> glyph(unsigned char ch) const {
        return {rows.data() + static_cast<std::size_t>(ch) * static_cast<std::size_t>(height),
                static_cast<std::size_t>(height)};
    }
};

// Reads a PSF1 image; nothing when the bytes are not one or are cut short.
std::optional<BitmapFont> parse_psf1(std::span<const std::uint8_t> bytes);

// Reads a PSF1 file, gzip-compressed or plain; nothing when it is missing
// or not a PSF1 font.
std::optional<BitmapFont> load_psf(const std::string& path);

}  // namespace pc
