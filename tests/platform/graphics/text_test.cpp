// Text on the graphics screen: placement, the layouts the toolkit's scenes
// rely on, clipping, vertical text, fonts that are missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/graphics/graphics_session.h"

namespace {

using test::Box;
using test::bounding_box;
using test::count_colour;
using test::pixel;
using test::pixels;

class GraphicsTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::require_fonts()); }
    test::GraphicsSession session;
};

// Where text drawn in colour 15 lands.
Box ink(int font, int size, int x, int y, const char* text) {
    pc::cleardevice();
    pc::settextstyle(font, pc::HORIZ_DIR, size);
    pc::setcolor(15);
    pc::outtextxy(x, y, text);
    Box box{};
    EXPECT_TRUE(bounding_box(pixels(), 15, box)) << text;
    return box;
}

TEST_F(GraphicsTextTest, TextStandsWithItsTopLeftCornerAtThePoint) {
    struct Case {
        int font, size;
    } cases[] = {{pc::DEFAULT_FONT, 1}, {pc::DEFAULT_FONT, 3}, {pc::TRIPLEX_FONT, 1}, {pc::TRIPLEX_FONT, 3},
                 {pc::TRIPLEX_FONT, 10}, {pc::SMALL_FONT, 7}, {pc::SANS_SERIF_FONT, 2}, {pc::GOTHIC_FONT, 4}};
    for (const auto& c : cases) {
        // "H" has no overhang: its ink starts at the corner's column and row
        // (give or take the rounding of a stroke) and stays inside the box
        // textwidth x textheight.
        const Box box = ink(c.font, c.size, 200, 100, "HE");
        pc::settextstyle(c.font, pc::HORIZ_DIR, c.size);
        EXPECT_NEAR(box.top, 100, 1) << c.font << "/" << c.size;
        EXPECT_GE(box.left, 200) << c.font << "/" << c.size;
        EXPECT_LE(box.left, 200 + pc::textwidth("H") / 3) << c.font << "/" << c.size;
        EXPECT_LT(box.right, 200 + pc::textwidth("HE") + 1) << c.font << "/" << c.size;
        EXPECT_LE(box.bottom, 100 + pc::textheight("HE")) << c.font << "/" << c.size;
        EXPECT_EQ(pc::getx(), 0) << "outtextxy leaves the current position alone";
    }
}

TEST_F(GraphicsTextTest, SizesScaleTextAndTheDefaultFontIsEightPixelsASize) {
    for (int size = 1; size <= 10; ++size) {
        pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, size);
        EXPECT_EQ(pc::textwidth("abc"), 24 * size);
        EXPECT_EQ(pc::textheight("abc"), 8 * size);
    }
    int last = 0;
    for (int size = 1; size <= 10; ++size) {
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, size);
        EXPECT_GT(pc::textwidth("Scale"), last) << size;
        last = pc::textwidth("Scale");
    }
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 0);
    EXPECT_EQ(pc::gettextsettings().charsize, 1);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 99);
    EXPECT_EQ(pc::gettextsettings().charsize, 10);
}

TEST_F(GraphicsTextTest, TheToolkitScenesFitTheirCoordinates) {
    // The password scene: the prompt ends before the first star at x = 327,
    // the notice inside the box that ends at x = 512.
    EXPECT_LT(ink(pc::TRIPLEX_FONT, 3, 120, 128, "Enter password : ").right, 327);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 3);
    EXPECT_LT(120 + pc::textwidth("Enter password : "), 327);
    EXPECT_LT(ink(pc::TRIPLEX_FONT, 3, 120, 232, "NOT MORE THAN 6 CHARECTORS").right, 512);
    EXPECT_LT(ink(pc::TRIPLEX_FONT, 3, 152, 184, "Password Accepted").right, 512);
    EXPECT_LT(ink(pc::TRIPLEX_FONT, 3, 152, 184, "Wrong Password!!!").right, 512);
    // The verdict's row stays between the prompt's and the notice's.
    const Box verdict = ink(pc::TRIPLEX_FONT, 3, 152, 184, "Wrong Password!!!");
    EXPECT_GT(verdict.top, ink(pc::TRIPLEX_FONT, 3, 120, 128, "Enter password : ").bottom);
    EXPECT_LT(verdict.bottom, 232);
    // A heading at size 4 from y = 8, descenders and all, stays above the
    // underline at y = 48.
    EXPECT_LT(ink(pc::TRIPLEX_FONT, 4, 56, 8, "Typing gjpqy, (Brackets) [and] |bars|").bottom, 48);
    // The small font at size 7 fits displayMe's 16-pixel pitch and the
    // 40-pixel rows of the closing scene.
    pc::settextstyle(pc::SMALL_FONT, pc::HORIZ_DIR, 7);
    EXPECT_LT(pc::textheight("A"), 40);
    for (int ch = 33; ch < 127; ++ch) {
        const char s[2] = {static_cast<char>(ch), '\0'};
        EXPECT_LE(pc::textwidth(s), 16) << s;
        const Box box = ink(pc::SMALL_FONT, 7, 100, 136, s);
        EXPECT_LE(box.right - box.left + 1, 16) << s;
        EXPECT_GE(box.top, 136 - 8) << s;
        EXPECT_LT(box.bottom, 176) << s;
    }
}

TEST_F(GraphicsTextTest, TheBitmapFontIsTheConsoleFontsEightByEightGlyphs) {
    const pc::BitmapFont* font = pc::bitmap_font_8x8();
    ASSERT_NE(font, nullptr);
    for (int size : {1, 2}) {
        pc::cleardevice();
        pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, size);
        pc::setcolor(10);
        pc::outtextxy(40, 30, "Ag");
        for (int i = 0; i < 2; ++i) {
            const auto rows = font->glyph(static_cast<unsigned char>("Ag"[i]));
            for (int y = 0; y < 8 * size; ++y)
                for (int x = 0; x < 8 * size; ++x) {
                    const bool set = (rows[static_cast<std::size_t>(y / size)] >> (7 - x / size)) & 1;
                    ASSERT_EQ(pixel(40 + 8 * size * i + x, 30 + y), set ? 10 : 0) << i << ":" << x << "," << y;
                }
        }
    }
}

TEST_F(GraphicsTextTest, TextIsClippedAtEveryEdgeWithoutMovingAStroke) {
    // Each edge cuts the text's ink in half: (where, which edge) as -1, 0, 1
    // for before, none, past.
    struct Edge {
        const char* name;
        int side_x, side_y;
    } edges[] = {{"left", -1, 0}, {"right", 1, 0}, {"top", 0, -1}, {"bottom", 0, 1},
                 {"top-left corner", -1, -1}, {"bottom-right corner", 1, 1}};
    struct Style {
        int font, direction, size;
    } styles[] = {{pc::DEFAULT_FONT, pc::HORIZ_DIR, 4}, {pc::TRIPLEX_FONT, pc::HORIZ_DIR, 5},
                  {pc::SMALL_FONT, pc::HORIZ_DIR, 10}, {pc::TRIPLEX_FONT, pc::VERT_DIR, 4},
                  {pc::DEFAULT_FONT, pc::VERT_DIR, 3}};
    const int x0 = 250, y0 = 200;
    for (const auto& s : styles) {
        pc::settextstyle(s.font, s.direction, s.size);
        pc::setcolor(11);
        pc::cleardevice();
        pc::outtextxy(x0, y0, "Wgk|");
        const std::vector<std::uint8_t> middle = pixels();
        Box box{};
        ASSERT_TRUE(bounding_box(middle, 11, box));
        const int mid_x = (box.left + box.right) / 2, mid_y = (box.top + box.bottom) / 2;
        for (const auto& ed : edges) {
            const struct {
                const char* name;
                int dx, dy;
            } e = {ed.name, ed.side_x < 0 ? -mid_x : ed.side_x > 0 ? 639 - mid_x : 0,
                   ed.side_y < 0 ? -mid_y : ed.side_y > 0 ? 479 - mid_y : 0};
            pc::cleardevice();
            pc::outtextxy(x0 + e.dx, y0 + e.dy, "Wgk|");
            // Every pixel on the screen is the middle picture's pixel moved by (dx, dy).
            int differences = 0, visible = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const int sx = x - e.dx, sy = y - e.dy;
                    const int want = sx >= 0 && sx < 640 && sy >= 0 && sy < 480
                                         ? middle[static_cast<std::size_t>(sy) * 640 + static_cast<std::size_t>(sx)]
                                         : 0;
                    differences += pixel(x, y) != want;
                    visible += pixel(x, y) == 11;
                }
            EXPECT_EQ(differences, 0) << e.name << ", font " << s.font << " direction " << s.direction;
            EXPECT_GT(visible, 0) << e.name << ", font " << s.font << " direction " << s.direction;
        }
        // Far away nothing is drawn, and nothing goes wrong.
        for (int far : {INT_MIN, -100000, 100000, INT_MAX}) {
            pc::cleardevice();
            pc::outtextxy(far, y0, "Wgk|");
            pc::outtextxy(x0, far, "Wgk|");
            EXPECT_EQ(count_colour(pixels(), 11, 0, 0, 639, 479), 0) << far;
        }
    }
}

TEST_F(GraphicsTextTest, VerticalTextRunsUpwardsInsideItsBox) {
    pc::settextstyle(pc::TRIPLEX_FONT, pc::VERT_DIR, 3);
    pc::setcolor(15);
    pc::outtextxy(300, 100, "Up");
    const int w = pc::textwidth("Up"), h = pc::textheight("Up");
    Box box{};
    ASSERT_TRUE(bounding_box(pixels(), 15, box));
    EXPECT_GE(box.left, 300);
    EXPECT_LE(box.right, 300 + h);
    EXPECT_GE(box.top, 100);
    EXPECT_LE(box.bottom, 100 + w);
    // The "U" comes first, so it is at the bottom: more ink in the lower half.
    EXPECT_GT(count_colour(pixels(), 15, 300, 100 + w / 2, 300 + h, 100 + w),
              count_colour(pixels(), 15, 300, 100, 300 + h, 100 + w / 2 - 1) / 2);
}

TEST_F(GraphicsTextTest, OuttextMovesTheCurrentPositionPastTheText) {
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 2);
    pc::moveto(10, 20);
    pc::outtext("abc");
    EXPECT_EQ(pc::getx(), 10 + pc::textwidth("abc"));
    EXPECT_EQ(pc::gety(), 20);
}

TEST_F(GraphicsTextTest, TextDrawsOnlyItsStrokes) {
    pc::setbkcolor(0);
    pc::setfillstyle(pc::SOLID_FILL, 6);
    pc::bar(0, 0, 639, 479);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 3);
    pc::setcolor(14);
    pc::outtextxy(100, 100, "O");
    EXPECT_EQ(count_colour(pixels(), 6, 0, 0, 639, 479) + count_colour(pixels(), 14, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(pixel(100 + pc::textwidth("O") / 2, 100 + pc::textheight("O") / 3), 6) << "the O is hollow";
    // Empty and missing texts draw nothing.
    const std::vector<std::uint8_t> before = pixels();
    pc::outtextxy(100, 100, "");
    pc::outtextxy(100, 100, nullptr);
    pc::outtext(nullptr);
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(pc::textwidth(nullptr), 0);
}

TEST_F(GraphicsTextTest, UnknownFontsAndDirectionsAreRefused) {
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 3);
    pc::settextstyle(pc::kFontCount, pc::HORIZ_DIR, 2);
    EXPECT_EQ(pc::graphresult(), pc::grInvalidFontNum);
    pc::settextstyle(-1, pc::HORIZ_DIR, 2);
    EXPECT_EQ(pc::graphresult(), pc::grInvalidFontNum);
    pc::settextstyle(pc::SMALL_FONT, 2, 2);
    EXPECT_EQ(pc::graphresult(), pc::grError);
    EXPECT_EQ(pc::gettextsettings().font, pc::TRIPLEX_FONT);
    EXPECT_EQ(pc::gettextsettings().charsize, 3);
}

// The font directory is read from the environment once, when the first
// stroked font is needed: the missing one is set in a fresh run of this test
// program (the threadsafe death-test style starts one) before any font is
// read there; the run reports what it saw on stderr.
TEST(GraphicsMissingFontTest, AMissingStrokedFontFallsBackToTheBitmapFont) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string expected = "directory /nonexistent/hershey result " + std::to_string(pc::grFontNotFound) +
                                 " font " + std::to_string(pc::DEFAULT_FONT) + " size 2 ink [1-9][0-9]* " +
                                 "later directory /nonexistent/hershey";
    EXPECT_EXIT(
        {
            ::setenv("FIFTEEN_HERSHEY_DIR", "/nonexistent/hershey", 1);
            test::GraphicsSession session;
            pc::settextstyle(pc::GOTHIC_FONT, pc::HORIZ_DIR, 2);
            const int result = pc::graphresult();
            const pc::TextSettings style = pc::gettextsettings();
            pc::setcolor(7);
            pc::outtextxy(10, 10, "still shown");
            const std::string first = pc::hershey_directory();
            // A later change is not seen: the fonts are kept by number.
            ::setenv("FIFTEEN_HERSHEY_DIR", "/usr/share/hershey-fonts", 1);
            std::fprintf(stderr, "directory %s result %d font %d size %d ink %d later directory %s\n", first.c_str(),
                         result, style.font, style.charsize, count_colour(pixels(), 7, 0, 0, 639, 479),
                         pc::hershey_directory().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), expected);
}

}  // namespace
