// Writes a picture of colour indices with its palette as a PNG (an indexed
// image, so a 640x480 screen of 16 colours stays small).
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace pc {

struct IndexedImage {
    int width = 0, height = 0;
    std::span<const std::uint8_t> pixels;    // width * height indices, row after row
    std::span<const std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries; every index must be below its size
};

// Writes image to an open file (left open). Returns an empty string on
// success, else what went wrong.
std::string write_png(const IndexedImage& image, std::FILE* out);

// Writes image to path, replacing any file there.
std::string write_png_file(const IndexedImage& image, const std::string& path);

}  // namespace pc
