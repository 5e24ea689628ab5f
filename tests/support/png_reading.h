// Reads a PNG back for tests: its size and every pixel as 0xRRGGBB.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row after row
    bool indexed = false;               // stored with a palette
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture in path, or nothing when it is not a readable PNG.
std::optional<RgbPicture> read_png(const std::string& path);

}  // namespace test
