// Console fonts read from their files as console-data installs them,
// gzip-compressed (plain files are read unchanged too).
#include <stdexcept>

#include "platform/graphics/gzip_file.h"
#include "platform/graphics/psf_font.h"

namespace pc {

std::optional<BitmapFont> load_psf(const std::string& path) {
    try {
        // A console font is a few kilobytes; anything far larger is not one.
        return parse_psf1(read_maybe_gzipped(path, 1u << 20));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace pc
