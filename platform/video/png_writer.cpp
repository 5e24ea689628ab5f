#include "platform/video/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/host/shared_library.h"

namespace pc {
namespace {

// The libpng functions the pictures are written with, looked up the first
// time one is written: a program that writes none never loads libpng.
struct Libpng {
    SharedLibrary library{"libpng16.so.16"};
    decltype(&png_image_write_to_stdio) write_to_stdio = nullptr;
    decltype(&png_image_write_to_file) write_to_file = nullptr;
    decltype(&png_image_free) free = nullptr;
    bool ok = false;

    Libpng() {
        ok = library.ok() && library.find(write_to_stdio, "png_image_write_to_stdio") &&
             library.find(write_to_file, "png_image_write_to_file") && library.find(free, "png_image_free");
    }
};

// libpng, or nullptr with *problem saying why it cannot be loaded.
const Libpng* libpng(std::string* problem) {
    static const Libpng loaded;
    if (loaded.ok) return &loaded;
    *problem = "cannot load libpng: " + loaded.library.error();
    return nullptr;
}

// What is wrong with image before libpng sees it, or an empty string.
std::string check(const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0) return "empty image";
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return "pixel count does not match the size";
    if (image.palette.empty() || image.palette.size() > 256) return "palette needs 1 to 256 colours";
    for (std::uint8_t index : image.pixels)
        if (index >= image.palette.size()) return "a pixel's colour is beyond the palette";
    return {};
}

png_image header_for(const IndexedImage& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
    return png;
}

std::vector<std::uint8_t> colormap_of(const IndexedImage& image) {
    std::vector<std::uint8_t> map;
    for (std::uint32_t rgb : image.palette) {
        map.push_back(static_cast<std::uint8_t>(rgb >> 16));
        map.push_back(static_cast<std::uint8_t>(rgb >> 8));
        map.push_back(static_cast<std::uint8_t>(rgb));
    }
    return map;
}

std::string result_of(const Libpng& lib, png_image& png, int ok) {
    std::string message = ok ? "" : (png.message[0] ? png.message : "libpng failed");
    lib.free(&png);
    return message;
}

// The image checked, libpng loaded, its header and colour map made, then
// written by write(lib, png, map), which returns what went wrong or "".
template <typename Write>
std::string written(const IndexedImage& image, Write write) {
    std::string problem = check(image);
    if (!problem.empty()) return problem;
    const Libpng* lib = libpng(&problem);
    if (!lib) return problem;
    png_image png = header_for(image);
    return write(*lib, png, colormap_of(image));
}

}  // namespace

std::string write_png(const IndexedImage& image, std::FILE* out) {
    return written(image, [&](const Libpng& lib, png_image& png, const std::vector<std::uint8_t>& map) {
        const int ok = lib.write_to_stdio(&png, out, 0, image.pixels.data(), image.width, map.data());
        if (ok && std::fflush(out) != 0) {
            lib.free(&png);
            return std::string("cannot write the file");
        }
        return result_of(lib, png, ok);
    });
}

std::string write_png_file(const IndexedImage& image, const std::string& path) {
    return written(image, [&](const Libpng& lib, png_image& png, const std::vector<std::uint8_t>& map) {
        const int ok = lib.write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width, map.data());
        return result_of(lib, png, ok);
    });
}

}  // namespace pc
