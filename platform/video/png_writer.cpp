#include "platform/video/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace pc {
namespace {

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

std::string result_of(png_image& png, int ok) {
    std::string message = ok ? "" : (png.message[0] ? png.message : "libpng failed");
    png_image_free(&png);
    return message;
}

}  // namespace

std::string write_png(const IndexedImage& image, std::FILE* out) {
    if (std::string problem = check(image); !problem.empty()) return problem;
    png_image png = header_for(image);
    const std::vector<std::uint8_t> map = colormap_of(image);
    const int ok = png_image_write_to_stdio(&png, out, 0, image.pixels.data(), image.width, map.data());
    if (ok && std::fflush(out) != 0) return "cannot write the file";
    return result_of(png, ok);
}

std::string write_png_file(const IndexedImage& image, const std::string& path) {
    if (std::string problem = check(image); !problem.empty()) return problem;
    png_image png = header_for(image);
    const std::vector<std::uint8_t> map = colormap_of(image);
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width, map.data());
    return result_of(png, ok);
}

}  // namespace pc
