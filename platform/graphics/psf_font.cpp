#include "platform/graphics/psf_font.h"

#include <zlib.h>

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

std::optional<BitmapFont> load_psf(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    int n;
    // A console font is a few kilobytes; anything far larger is not one.
    while ((n = gzread(file, chunk, sizeof chunk)) > 0 && bytes.size() < (1u << 20))
        bytes.insert(bytes.end(), chunk, chunk + n);
    gzclose(file);
    if (n < 0) return std::nullopt;
    return parse_psf1(bytes);
}

}  // namespace pc
