// Console fonts in the web build: the build unpacks console-data's
// gzip-compressed fonts and packs them into the page's files under the same
// name without ".gz" (the browser has no zlib to unpack them with).
#include <fstream>
#include <iterator>

#include "platform/graphics/psf_font.h"

namespace pc {

std::optional<BitmapFont> load_psf(const std::string& path) {
    const std::string unpacked = path.ends_with(".gz") ? path.substr(0, path.size() - 3) : path;
    std::ifstream in(unpacked, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // A console font is a few kilobytes; anything far larger is not one.
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() >= (1u << 20)) return std::nullopt;
    }
    return parse_psf1(bytes);
}

}  // namespace pc
