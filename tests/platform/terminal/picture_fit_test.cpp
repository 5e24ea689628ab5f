// The graphics screen scaled down for a terminal too small in pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/picture_fit.h"

namespace {

using pc::terminal::fit_picture;
using pc::terminal::fitted_size;

TEST(PictureFitTest, AsLargeAsFitsAtItsShapeNeverEnlarged) {
    struct Case {
        int room_w, room_h, width, height;
    };
    // A room of 0 sets no limit on that side: 484 by 0 gives 484 * 480 / 640 = 363 rows. With 325
    // rows the height decides, and 433.3 columns round down to 433. In 1 by 1 the height of 0.75
    // is kept at 1.
    for (const Case& c : {Case{0, 0, 640, 480}, Case{800, 600, 640, 480}, Case{640, 480, 640, 480}, Case{484, 0, 484, 363},
                          Case{484, 325, 433, 325}, Case{0, 240, 320, 240}, Case{1, 1, 1, 1}}) {
        const pc::terminal::FittedPicture f = fitted_size(640, 480, c.room_w, c.room_h);
        EXPECT_EQ(f.width, c.width) << c.room_w << "x" << c.room_h;
        EXPECT_EQ(f.height, c.height) << c.room_w << "x" << c.room_h;
    }
}

TEST(PictureFitTest, OnePixelLinesStayWhenScaledByLessThanHalf) {
    std::vector<std::uint8_t> px(640 * 480, 7);
    for (int x = 0; x < 640; ++x) px[static_cast<std::size_t>(301 * 640 + x)] = 1;
    for (int y = 0; y < 480; ++y) px[static_cast<std::size_t>(y * 640 + 517)] = 4;
    const pc::terminal::FittedPicture f = fit_picture(px.data(), 640, 480, 484, 363);
    ASSERT_EQ(f.width, 484);
    int blue_rows = 0, red_columns = 0;
    // Column 10 is far from the red line and row 10 below is far from the blue one, so each count
    // meets one line only.
    for (int y = 0; y < f.height; ++y) blue_rows += f.pixels[static_cast<std::size_t>(y * f.width + 10)] == 1;
    for (int x = 0; x < f.width; ++x) red_columns += f.pixels[static_cast<std::size_t>(10 * f.width + x)] == 4;
    EXPECT_EQ(blue_rows, 1) << "the line is one row, still there";
    EXPECT_EQ(red_columns, 1);
    EXPECT_EQ(f.pixels[0], 7);
    // Scaled much further, each pixel takes its part's commonest colour.
    const pc::terminal::FittedPicture small = fit_picture(px.data(), 640, 480, 64, 48);
    // Each pixel now stands for 10x10 source pixels. Even where the lines cross they cover 19 of
    // the 100, so 7 wins everywhere.
    for (std::uint8_t p : small.pixels) EXPECT_EQ(p, 7);
    // A picture that fits is the picture.
    EXPECT_EQ(fit_picture(px.data(), 640, 480, 0, 0).pixels, px);
}

}  // namespace
