// Pictures of the graphics screen's colours written as PNG by our own fast
// encoder, read back by libpng (which checks every chunk's CRC and the
// compressed data's Adler-32) pixel for pixel.
#include "platform/video/palette_png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/pc_palette.h"
#include "tests/support/png_reading.h"
#include "tests/support/temp_dir.h"

namespace {

// Fills buffers of one byte a pixel, row after row, and hands them to pc::palette_png with a
// palette; the answer is the whole PNG as a string, empty on refusal. The round trip writes that
// string to a temporary directory, reads it back and looks each pixel's index up in pc::kPalette
// to compare colours. The other tests call the encoder alone, for the size of its result and for
// arguments it must refuse.
std::span<const std::uint32_t> pc_palette() { return {pc::kPalette.data(), pc::kPalette.size()}; }

std::optional<test::RgbPicture> read_back(const test::TempDir& dir, const std::string& png) {
    const std::string path = (dir.path() / "p.png").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before read_png opens it. Binary mode keeps the newline bytes of the PNG as they are.
    std::ofstream(path, std::ios::binary) << png;
    return test::read_png(path);
}

TEST(PalettePng, EveryKindOfPictureReadsBackPixelForPixel) {
    struct Case {
        const char* what;
        int width, height;
        std::function<int(int x, int y)> colour;
    };
    // The noise case advances this by reference, so asking for the same pixel twice gives two
    // answers; the loop below asks once and keeps the colour in pixels.
    unsigned seed = 7;
    // Colours stay within 0 to 15, two pixels to a byte. The widest row is 70001 pixels, so 35001
    // bytes, more than the 32768 deflate can look back.
    const Case cases[] = {
        {"one colour (runs only)", 640, 480, [](int, int) { return 1; }},
        // Random colours: literals, and no run or row repeated.
        {"noise", 640, 480, [&](int, int) { return static_cast<int>((seed = seed * 1103515245 + 12345) >> 16 & 15); }},
        {"stripes across (each row a copy of the one above)", 640, 480, [](int x, int) { return x / 3 % 16; }},
        {"letters on a ground", 640, 480,
         [](int x, int y) { return y > 100 && y < 140 && (x * 7 + y * 3) % 11 < 3 ? 14 : 1; }},
        {"an odd width: the last byte of a row half used", 7, 5, [](int x, int y) { return (x + 2 * y) % 16; }},
        {"one pixel", 1, 1, [](int, int) { return 15; }},
        {"runs longer than one copy, of every length", 1000, 3, [](int x, int y) { return x < 3 + y * 300 ? 4 : 9; }},
        // Rows longer than deflate's window: copies of the row above are out of its reach.
        {"a row wider than the window", 70001, 3, [](int x, int y) { return (x / 5 + y) % 16; }},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(c.colour(x, y));
        const std::string png = pc::palette_png(pixels.data(), c.width, c.height, pc_palette());
        ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << c.what;
        const auto back = read_back(dir, png);
        ASSERT_TRUE(back) << c.what << ": libpng cannot read it";
        EXPECT_EQ(back->width, c.width) << c.what;
        EXPECT_EQ(back->height, c.height) << c.what;
        EXPECT_TRUE(back->indexed) << c.what;
        // Counting the mismatches gives one failure for a bad picture instead of up to 307200 for
        // one of 640 x 480.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) wrong += back->pixels[i] != pc::kPalette[pixels[i]];
        EXPECT_EQ(wrong, 0u) << c.what;
    }
}

TEST(PalettePng, AScreenOfLargeAreasIsSmall) {
    // Two bars and a line: well under a kilobyte, not the 150 KB of its rows.
    std::vector<std::uint8_t> pixels(640 * 480, 1);
    for (int y = 200; y < 300; ++y)
        for (int x = 100; x < 500; ++x) pixels[static_cast<std::size_t>(y * 640 + x)] = 7;
    for (int x = 0; x < 640; ++x) pixels[static_cast<std::size_t>(400 * 640 + x)] = 15;
    EXPECT_LT(pc::palette_png(pixels.data(), 640, 480, pc_palette()).size(), 1024u);
}

TEST(PalettePng, RefusesWhatAPaletteOfSixteenCannotHold) {
    // Four pixels fit the 2 x 2 size, so each call below has one thing wrong. Index 0 exists among
    // seventeen colours too, so that refusal rests on the palette's size.
    const std::vector<std::uint8_t> pixels(4, 0);
    const std::vector<std::uint32_t> seventeen(17, 0), none;
    EXPECT_EQ(pc::palette_png(nullptr, 2, 2, pc_palette()), "");
    EXPECT_EQ(pc::palette_png(pixels.data(), 0, 2, pc_palette()), "");
    EXPECT_EQ(pc::palette_png(pixels.data(), 2, -1, pc_palette()), "");
    EXPECT_EQ(pc::palette_png(pixels.data(), 2, 2, seventeen), "");
    EXPECT_EQ(pc::palette_png(pixels.data(), 2, 2, none), "");
}

}  // namespace
