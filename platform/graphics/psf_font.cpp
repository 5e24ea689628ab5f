#include "platform/graphics/psf_font.h"

namespace pc {

std::optional<BitmapFont> parse_psf1(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) return std::nullopt;
    const int height = bytes[3];
    if (height == 0) return std::nullopt;
    // Only the first 256 glyphs are character codes; a 512-glyph font's
    // second half (mode bit 0) is not needed.
    const std::size_t size = 256u * static_cast<std::size_t>(height);
    if (bytes.size() < 4 + size) return std::nullopt;
    BitmapFont font;
    font.height = height;
    font.rows.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(size));
    return font;
}

}  // namespace pc
