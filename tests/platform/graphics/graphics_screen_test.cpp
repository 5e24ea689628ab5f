// Opening and closing the graphics screen, colours, pixels and lines.
#include <gtest/gtest.h>

#include <climits>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/video/screen_memory.h"
#include "tests/platform/graphics/graphics_session.h"

namespace {

using test::count_colour;
using test::pixel;
using test::pixels;

// The session opens the graphics screen itself, so it is closed first to give the test a text
// screen of its own to fill and compare.
TEST(GraphicsModeTest, ClosingGivesBackTheTextScreenExactlyAsItWas) {
    test::GraphicsSession session;
    pc::closegraph();
    pc::gotoxy(5, 3);
    pc::textattr(0x1E);
    pc::cprintf("text before");
    pc::_setcursortype(0);
    // Copies taken before opening, since the console output below changes the live cells and
    // cursor.
    const pc::ScreenCells cells = pc::screen().cells;
    const pc::Cursor cursor = pc::screen().cursor;

    // DETECT leaves the choice to initgraph, which writes the driver and mode it picked back
    // through the two pointers.
    int driver = pc::DETECT, mode = 0;
    pc::initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, pc::VGA);
    EXPECT_EQ(mode, pc::VGAHI);
    EXPECT_TRUE(pc::graphics_open());
    // Console output while the graphics screen is on lands in the text cells...
    pc::gotoxy(1, 20);
    pc::printf("during graphics\n");
    pc::_setcursortype(2);
    pc::setfillstyle(pc::SOLID_FILL, 4);
    pc::bar(0, 0, 639, 479);
    // Shows that the output did reach the cells, so the equality after closing proves a restore
    // and not merely that nothing was touched.
    EXPECT_NE(pc::screen().cells, cells);
    // ...and closing puts back what was there before it opened.
    pc::closegraph();
    EXPECT_FALSE(pc::graphics_open());
    EXPECT_EQ(pc::screen().cells, cells);
    EXPECT_EQ(pc::screen().cursor.row, cursor.row);
    EXPECT_EQ(pc::screen().cursor.col, cursor.col);
    // Hidden is the shape set by type 0 before opening; the type 2 set during graphics does not
    // outlive it.
    EXPECT_EQ(pc::screen().cursor.shape, pc::CursorShape::Hidden);
    EXPECT_TRUE(pc::machine().graphics.pixels.empty());
}

// Each setting is first moved off its start value, so a second open that kept any of them would
// show in the checks below.
TEST(GraphicsModeTest, OpensBlackWithStartSettingsAndTheSizeOfTheScreen) {
    test::GraphicsSession session;
    pc::setcolor(3);
    pc::setbkcolor(2);
    pc::setfillstyle(pc::HATCH_FILL, 5);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::VERT_DIR, 4);
    pc::putpixel(10, 10, 9);
    pc::initgraph(nullptr, nullptr, nullptr);  // a second open starts afresh
    EXPECT_EQ(pc::getmaxx(), 639);
    EXPECT_EQ(pc::getmaxy(), 479);
    EXPECT_EQ(pc::getmaxcolor(), 15);
    EXPECT_EQ(pc::getcolor(), 15);
    EXPECT_EQ(pc::getbkcolor(), 0);
    EXPECT_EQ(pc::getfillsettings().pattern, pc::SOLID_FILL);
    EXPECT_EQ(pc::getfillsettings().color, 15);
    EXPECT_EQ(pc::gettextsettings().font, pc::DEFAULT_FONT);
    EXPECT_EQ(pc::gettextsettings().direction, pc::HORIZ_DIR);
    EXPECT_EQ(pc::gettextsettings().charsize, 1);
    // Checked before counting, because count_colour indexes the buffer as 640 by 480 and throws if
    // it is too small.
    ASSERT_EQ(pixels().size(), 640u * 480u);
    EXPECT_EQ(count_colour(pixels(), 0, 0, 0, 639, 479), 640 * 480);
}

// Calls made with the screen closed must neither bring the pixel buffer into being nor spill into
// the text cells, and a pixel reads as 0.
TEST(GraphicsModeTest, DrawingWhileClosedChangesNothing) {
    test::GraphicsSession session;
    pc::closegraph();
    const pc::ScreenCells cells = pc::screen().cells;
    pc::putpixel(1, 1, 4);
    pc::line(0, 0, 639, 479);
    pc::bar(0, 0, 639, 479);
    pc::rectangle(0, 0, 10, 10);
    pc::outtextxy(0, 0, "text");
    pc::cleardevice();
    EXPECT_EQ(pc::getpixel(1, 1), 0);
    EXPECT_TRUE(pc::machine().graphics.pixels.empty());
    EXPECT_EQ(pc::screen().cells, cells);
}

// The stored colour is the number's two's complement bits masked with 15: -5 ends in 1011, so it
// gives 11, while INT_MIN has just its top bit set and gives 0. Colour, background, pixel and fill
// must all agree on this.
TEST(GraphicsColourTest, ColourNumbersTakeTheirLowFourBits) {
    test::GraphicsSession session;
    const struct {
        int given, stored;
    } cases[] = {{0, 0}, {7, 7}, {15, 15}, {16, 0}, {17, 1}, {31, 15}, {-1, 15}, {-5, 11}, {INT_MAX, 15}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        pc::setcolor(c.given);
        EXPECT_EQ(pc::getcolor(), c.stored) << c.given;
        pc::setbkcolor(c.given);
        EXPECT_EQ(pc::getbkcolor(), c.stored) << c.given;
        pc::putpixel(5, 5, c.given);
        EXPECT_EQ(pixel(5, 5), c.stored) << c.given;
        pc::setfillstyle(pc::SOLID_FILL, c.given);
        EXPECT_EQ(pc::getfillsettings().color, c.stored) << c.given;
    }
}

TEST(GraphicsColourTest, CleardevicePaintsTheBackgroundAndHomesThePosition) {
    test::GraphicsSession session;
    // Away from the origin, so that the return to 0,0 can be seen.
    pc::moveto(100, 100);
    pc::setbkcolor(6);
    pc::cleardevice();
    EXPECT_EQ(count_colour(pixels(), 6, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(pc::getx(), 0);
    EXPECT_EQ(pc::gety(), 0);
}

// Both coordinates need their own check, not just the combined index: (640, 0) would otherwise
// land on (0, 1), and (-1, 480) on (639, 479), both inside the buffer.
TEST(GraphicsPixelTest, PixelsOutsideTheScreenAreNeitherWrittenNorRead) {
    test::GraphicsSession session;
    const int xs[] = {-1, 640, INT_MIN, INT_MAX}, ys[] = {-1, 480, INT_MIN, INT_MAX};
    for (int x : xs)
        for (int y : ys) {
            pc::putpixel(x, y, 12);
            pc::putpixel(x, 0, 12);
            pc::putpixel(0, y, 12);
            EXPECT_EQ(pc::getpixel(x, y), 0);
        }
    EXPECT_EQ(count_colour(pixels(), 12, 0, 0, 639, 479), 0);
    // The last valid pixel still takes a write, so the limit is not one too strict.
    pc::putpixel(639, 479, 12);
    EXPECT_EQ(pixel(639, 479), 12);
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    int lit;                  // pixels on the screen
    int first_x, first_y;     // two pixels that must be lit
    int last_x, last_y;
};

// A line lights one pixel for each step along its longer axis, both ends included: (0,0) to (3,12)
// gives 12 + 1 = 13. Clipping keeps just the steps on the screen, so x from -100 to 9 leaves 0 to
// 9, which is 10. The INT_MIN to INT_MAX cases span more than an int can hold, so the length needs
// a wider type.
TEST(GraphicsLineTest, LinesIncludeBothEndsAndClipAtEveryEdge) {
    const LineCase cases[] = {
        {"a point", 10, 10, 10, 10, 1, 10, 10, 10, 10},
        {"horizontal", 10, 20, 19, 20, 10, 10, 20, 19, 20},
        {"vertical, drawn upwards", 30, 40, 30, 31, 10, 30, 31, 30, 40},
        {"diagonal", 0, 0, 9, 9, 10, 0, 0, 9, 9},
        {"steep", 0, 0, 3, 12, 13, 0, 0, 3, 12},
        {"across the left edge", -100, 5, 9, 5, 10, 0, 5, 9, 5},
        {"across the right edge", 630, 6, 900, 6, 10, 630, 6, 639, 6},
        {"across the top edge", 7, -50, 7, 9, 10, 7, 0, 7, 9},
        {"across the bottom edge", 8, 470, 8, 10000, 10, 8, 470, 8, 479},
        {"the whole width from far away", INT_MIN, 100, INT_MAX, 100, 640, 0, 100, 639, 100},
        {"the whole height from far away", 200, INT_MAX, 200, INT_MIN, 480, 200, 0, 200, 479},
        {"corner to corner", 0, 0, 639, 479, 640, 0, 0, 639, 479},
    };
    for (const auto& c : cases) {
        // A new session for each case starts from a black screen, so the counts do not add up
        // across cases.
        test::GraphicsSession session;
        pc::setcolor(14);
        pc::line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(count_colour(pixels(), 14, 0, 0, 639, 479), c.lit) << c.name;
        EXPECT_EQ(pixel(c.first_x, c.first_y), 14) << c.name;
        EXPECT_EQ(pixel(c.last_x, c.last_y), 14) << c.name;
    }
}

TEST(GraphicsLineTest, ClippingDoesNotMoveAPixel) {
    // The visible part of a long line is the same pixels as the same line
    // drawn whole on the screen, shifted.
    test::GraphicsSession session;
    pc::setcolor(9);
    pc::line(10, 10, 310, 110);
    // A copy, because pixels() refers to the live buffer that cleardevice is about to wipe.
    const std::vector<std::uint8_t> whole = pixels();
    pc::cleardevice();
    pc::line(-290, 10, 10, 110);  // the same line 300 pixels further left
    // Columns 0 to 10 here match columns 300 to 310 of the whole line. It falls one row in three
    // columns, so a line restarted from a rounded point on the edge could round differently
    // further on.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x <= 10; ++x)
            ASSERT_EQ(pixel(x, y), whole[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x + 300)])
                << x << "," << y;
}

TEST(GraphicsLineTest, LinetoDrawsFromTheCurrentPositionAndMovesIt) {
    test::GraphicsSession session;
    pc::setcolor(2);
    pc::moveto(5, 5);
    pc::lineto(5, 15);
    pc::lineto(15, 15);
    EXPECT_EQ(pc::getx(), 15);
    EXPECT_EQ(pc::gety(), 15);
    // Two runs of 11 pixels share the corner at (5, 15), so 11 + 11 - 1 = 21.
    EXPECT_EQ(count_colour(pixels(), 2, 0, 0, 639, 479), 21);
    EXPECT_EQ(pixel(5, 5), 2);
    EXPECT_EQ(pixel(15, 15), 2);
}

TEST(GraphicsLineTest, RectangleIsAnOutlineWithItsCornersIncluded) {
    test::GraphicsSession session;
    pc::setcolor(4);
    pc::rectangle(100, 50, 109, 54);
    // The top and bottom are 10 wide (100 to 109); the sides add rows 51 to 53, as the corners are
    // already counted.
    EXPECT_EQ(count_colour(pixels(), 4, 0, 0, 639, 479), 2 * 10 + 2 * 3);
    EXPECT_EQ(count_colour(pixels(), 4, 101, 51, 108, 53), 0);  // hollow
    EXPECT_EQ(pixel(100, 50), 4);
    EXPECT_EQ(pixel(109, 54), 4);
    // Off the corner of the screen only the visible sides show.
    pc::cleardevice();
    pc::rectangle(-10, -10, 9, 9);
    // The right side at x = 9 and the bottom at y = 9 each show 10 pixels and share the corner (9,
    // 9), hence 19. Clamping the corners to the screen instead would draw false sides along x = 0
    // and y = 0.
    EXPECT_EQ(count_colour(pixels(), 4, 0, 0, 639, 479), 19);
}

}  // namespace
