/*
 * Decodes through libpng's simplified interface in two stages, header first and pixels second,
 * then packs each three bytes into one number.
 */
#include "tests/support/png_reading.h"

#include <png.h>

#include <cstring>

namespace test {

std::optional<RgbPicture> read_png(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    RgbPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Taken before the next line overwrites the stored format.
    picture.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    // PNG_IMAGE_SIZE depends on this format, so it is set before the buffer is sized.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // Rows are packed without padding, so pixel i starts at byte 3 * i; 0x12, 0x34, 0x56 become
    // 0x123456.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint32_t>(rgb[3 * i]) << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    return picture;
}

}  // namespace test
