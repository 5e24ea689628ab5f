// Indexed pictures written as PNG and read back.
#include "platform/video/png_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "tests/support/png_reading.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks both answers of pc::write_png_file: an empty string once the file is written, and a
// message when the picture or the path will not do. Pixels are indices into this palette, and the
// reader gives back the colours themselves.
constexpr std::array<std::uint32_t, 4> kFour = {0x000000, 0xFF0000, 0x00AA00, 0x5555FF};

TEST(PngWriter, WritesAnIndexedPictureThatReadsBackPixelForPixel) {
    test::TempDir dir;
    std::vector<std::uint8_t> pixels(7 * 3);
    // Seven is no multiple of four, so the rows start with colours 0, 3 and 2, and a row written
    // in another's place would show.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 4);
    const std::string path = (dir.path() / "p.png").string();
    ASSERT_EQ(pc::write_png_file({7, 3, pixels, kFour}, path), "");
    const auto back = test::read_png(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_TRUE(back->indexed);
    for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(back->pixels[i], kFour[i % 4]) << i;
}

TEST(PngWriter, RefusesPicturesItCannotWriteTrulyAndLeavesNoFile) {
    test::TempDir dir;
    const std::vector<std::uint8_t> four(4, 0), beyond = {0, 1, 2, 4};
    struct Case {
        const char* what;
        pc::IndexedImage image;
    };
    // 0 x 0 agrees with its empty pixels, so the size itself is refused; 3 x 1 wants three pixels
    // and gets four; index 4 is one past the palette's last, 3.
    const Case cases[] = {
        {"no pixels", {0, 0, {}, kFour}},
        {"size and pixels differ", {3, 1, four, kFour}},
        {"colour beyond the palette", {2, 2, beyond, kFour}},
        {"no palette", {2, 2, four, {}}},
    };
    for (const Case& c : cases) {
        const std::string path = (dir.path() / "x.png").string();
        EXPECT_NE(pc::write_png_file(c.image, path), "") << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
    EXPECT_NE(pc::write_png_file({2, 2, four, kFour}, (dir.path() / "no/such/dir.png").string()), "");
}

}  // namespace
