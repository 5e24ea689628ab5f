// Console text while the graphics screen is on: drawn on it in 8 x 16 cells.
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/graphics/graphics_session.h"

namespace {

TEST(GraphicsConsoleTextTest, ConsoleCharactersAreDrawnInTheirCellsColours) {
    test::GraphicsSession session;
    const pc::BitmapFont* font = pc::console_font_8x16();
    ASSERT_NE(font, nullptr) << "console-data's default8x16.psf.gz not found: install console-data";
    pc::textattr(0x4E);  // yellow on red
    pc::gotoxy(3, 2);
    pc::machine().graphics.changed = pc::PixelBox{};
    pc::cprintf("Hi");
    // The screen changed in the two cells, and nowhere else.
    EXPECT_EQ(pc::machine().graphics.changed, (pc::PixelBox{16, 16, 31, 31}));
    for (int i = 0; i < 2; ++i) {
        const auto rows = font->glyph(static_cast<unsigned char>("Hi"[i]));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(test::pixel(16 + 8 * i + x, 16 + y), (rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1 ? 14 : 4)
                    << i << ":" << x << "," << y;
    }
    EXPECT_EQ(test::count_colour(test::pixels(), 0, 0, 0, 639, 479), 640 * 480 - 2 * 8 * 16);
    // The bottom row's cells stand inside the screen.
    pc::gotoxy(80, 25);
    pc::putch_plain('#');
    EXPECT_NE(test::count_colour(test::pixels(), 7, 632, 384, 639, 399), 0);
}

}  // namespace
