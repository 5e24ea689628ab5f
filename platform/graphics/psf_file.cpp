// Console fonts read from their files as console-data installs them,
// gzip-compressed (zlib reads plain files unchanged too).
#include <zlib.h>

#include "platform/graphics/psf_font.h"

namespace pc {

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
