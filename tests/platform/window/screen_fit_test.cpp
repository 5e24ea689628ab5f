// Where the screen sits in windows of every shape, the first window size,
// and the way from a window pixel back to the screen for the mouse.
#include "platform/window/screen_fit.h"

#include <gtest/gtest.h>

#include "platform/mouse/mouse_state.h"
#include "platform/window/mouse_position.h"

namespace {

using pc::win::Point;
using pc::win::Rect;
using pc::win::Size;

// The text screen is 80 columns of 8 pixels by 25 rows of 16, so its last pixel, 639,399, lies in
// row 24, column 79.
constexpr Size kText{640, 400};
constexpr Size kGraphics{640, 480};

TEST(ScreenFit, LargestWholeScaleCentredWithBarsOnTheSpareSides) {
    struct Case {
        const char* what;
        Size screen, window;
        Rect place;
    };
    // At 1x and above the scale is the smaller whole quotient of the two sides, and the spare
    // space is halved: 1900/640 and 1190/400 both give 2, so 1280x800 sits at (1900-1280)/2 = 310
    // and (1190-800)/2 = 195. Below 1x the tighter side decides: a 3x1 window has one row, 640/400
    // rounds down to one column, and (3-1)/2 = 1 centres it.
    const Case cases[] = {
        {"exact 1x", kText, {640, 400}, {0, 0, 640, 400}},
        {"exact 2x", kText, {1280, 800}, {0, 0, 1280, 800}},
        {"wide window: bars left and right", kText, {1920, 800}, {320, 0, 1280, 800}},
        {"tall window: bars above and below", kText, {1280, 1024}, {0, 112, 1280, 800}},
        {"between scales: the smaller", kText, {1900, 1190}, {310, 195, 1280, 800}},
        {"full HD desktop", kText, {1920, 1080}, {320, 140, 1280, 800}},
        {"graphics on full HD", kGraphics, {1920, 1080}, {320, 60, 1280, 960}},
        {"4K", kText, {3840, 2160}, {320, 80, 3200, 2000}},
        {"smaller than 1x, too narrow", kText, {320, 400}, {0, 100, 320, 200}},
        {"smaller than 1x, too low", kText, {640, 200}, {160, 0, 320, 200}},
        {"tiny", kText, {3, 1}, {1, 0, 1, 1}},
        {"empty window", kText, {0, 0}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::win::fit_screen(c.screen, c.window), c.place) << c.what;
}

TEST(ScreenFit, FirstWindowIsTwiceTheScreenWhereTheDesktopHasRoom) {
    struct Case {
        Size desktop;
        int scale;
    };
    // The expected scale is not simply the largest that fits: 2560x1360 would hold 3x, 1920x1200,
    // but 2 is expected, and 3840x2080 would hold 5x but gets 4. A desktop too small for 1x still
    // gets 1.
    const Case cases[] = {
        {{1024, 688}, 1}, {{1366, 688}, 1}, {{1920, 1000}, 2}, {{2560, 1360}, 2},
        {{3840, 2080}, 4}, {{100, 100}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::win::default_scale(kText, c.desktop), c.scale) << c.desktop.w << "x" << c.desktop.h;
}

TEST(ScreenFit, WindowPixelsMapToScreenPixelsAndBarsToTheNearestEdge) {
    const Rect place{320, 140, 1280, 800};  // 2x in 1920x1080
    struct Case {
        Point window, screen;
    };
    // The offset into the place is halved and rounded down: 321-320 = 1 gives 0, 322-320 = 2 gives
    // 1. Each axis is limited on its own, so 100,500 lies in the left bar and gives x 0, but keeps
    // y (500-140)/2 = 180.
    const Case cases[] = {
        {{320, 140}, {0, 0}},      {{321, 141}, {0, 0}},       {{322, 142}, {1, 1}},
        {{1599, 939}, {639, 399}}, {{960, 540}, {320, 200}},  {{0, 0}, {0, 0}},
        {{1919, 1079}, {639, 399}}, {{100, 500}, {0, 180}},   {{1700, 100}, {639, 0}},
        {{-50, -50}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::win::window_to_screen(place, kText, c.window), c.screen)
            << c.window.x << "," << c.window.y;
    // A window smaller than the screen: several screen pixels to a window pixel.
    EXPECT_EQ(pc::win::window_to_screen({0, 100, 320, 200}, kText, {160, 200}), (Point{320, 200}));
}

TEST(MousePosition, ReportsTheCellAndTheGraphicsPixelUnderThePointer) {
    struct Case {
        const char* what;
        Point screen;
        bool graphics;
        int row, col, x_px, y_px;
    };
    // Text heights are stretched from 400 to 480 lines for y_px: 15*480/400 = 18, and 399 gives
    // 478. The row comes from the unstretched y, 150/16 = 9. In graphics y_px is the pixel itself
    // and 25 rows share 480 lines, so 240*25/480 gives row 12.
    const Case cases[] = {
        {"text origin", {0, 0}, false, 0, 0, 0, 0},
        {"text: last pixel of the first cell", {7, 15}, false, 0, 0, 7, 18},
        {"text: second cell", {8, 16}, false, 1, 1, 8, 19},
        {"text: last cell", {639, 399}, false, 24, 79, 639, 478},
        {"text: a tile of the board", {250, 150}, false, 9, 31, 250, 180},
        {"graphics origin", {0, 0}, true, 0, 0, 0, 0},
        {"graphics: bottom-right", {639, 479}, true, 24, 79, 639, 479},
        {"graphics: middle", {320, 240}, true, 12, 40, 320, 240},
    };
    for (const Case& c : cases) {
        const pc::MouseReport r = pc::win::mouse_report_at(c.screen, c.graphics, pc::kMouseRight);
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_EQ(r.col, c.col) << c.what;
        EXPECT_EQ(r.x_px, c.x_px) << c.what;
        EXPECT_EQ(r.y_px, c.y_px) << c.what;
        // The buttons passed in must come back unchanged in the report.
        EXPECT_EQ(r.buttons, pc::kMouseRight) << c.what;
    }
}

}  // namespace
