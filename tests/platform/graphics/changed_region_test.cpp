// The region the graphics screen keeps of what was drawn since the last
// present: every drawing call widens it to hold exactly the pixels it
// painted, presenting empties it, and whoever holds the last frame (the
// frame hold, symbol art) looks only there and still sees every change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/graphics_painter.h"
#include "platform/waiting/frame_hold.h"
#include "tests/platform/graphics/graphics_session.h"

namespace {

constexpr int kGround = 5;  // what the screen holds before each drawing: no call below paints it

// The box around every pixel that differs between two pictures; empty for none.
pc::PixelBox difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // The box starts empty and each add widens it by one point, so two equal pictures give the
    // empty box. That is what the drawings wholly off the screen are measured against.
    pc::PixelBox box;
    for (int y = 0; y < pc::kGraphicsHeight; ++y)
        for (int x = 0; x < pc::kGraphicsWidth; ++x) {
            // Pictures are stored row after row: the pixel at 17,33 has index 33 * 640 + 17 =
            // 21137.
            const std::size_t i = static_cast<std::size_t>(y) * pc::kGraphicsWidth + static_cast<std::size_t>(x);
            if (a[i] != b[i]) box.add(x, y);
        }
    return box;
}

// One case of the parameterized test. The text also supplies the test's name, and the drawing is
// kept as a function so that it runs only once the session is open and the ground is laid.
struct Drawing {
    const char* what;
    std::function<void()> draw;
};

const Drawing kDrawings[] = {
    {"a pixel", [] { pc::putpixel(17, 33, 14); }},
    {"a pixel off the screen", [] { pc::putpixel(-1, 33, 14); }},
    {"the bottom-right pixel", [] { pc::putpixel(639, 479, 14); }},
    {"a flat line", [] { pc::line(10, 20, 300, 20); }},
    {"a steep line drawn upwards", [] { pc::line(400, 470, 390, 3); }},
    {"a line leaving the screen at the left", [] { pc::line(-200, 100, 50, 160); }},
    {"a line crossing the screen from far off", [] { pc::line(-100000, -2000, 100000, 3000); }},
    {"a line wholly off the screen", [] { pc::line(-50, -10, -5, -300); }},
    {"a line off the screen beside its corner", [] { pc::line(-40, 10, 10, -40); }},
    {"a rectangle", [] { pc::rectangle(100, 50, 140, 90); }},
    {"a rectangle past the right edge", [] { pc::rectangle(600, 10, 700, 30); }},
    {"lineto from the current position", [] {
         pc::moveto(320, 240);
         pc::lineto(330, 100);
     }},
    {"a solid bar", [] {
         pc::setfillstyle(pc::SOLID_FILL, 2);
         pc::bar(30, 40, 90, 60);
     }},
    {"a bar given right to left and clipped", [] {
         // The corners are put in order and then clipped, so 700..600 by 470..500 paints 600..639
         // by 470..479, and the region must be that box, not the one asked for.
         pc::setfillstyle(pc::SOLID_FILL, 2);
         pc::bar(700, 470, 600, 500);
     }},
    {"an empty fill (background colour)", [] {
         // This style paints the background colour, which the test sets to 1, so the bar still
         // stands out from the ground of 5. The fill colour 2 does not appear.
         pc::setfillstyle(pc::EMPTY_FILL, 2);
         pc::bar(200, 200, 210, 205);
     }},
    {"a bar wholly off the screen", [] {
         pc::setfillstyle(pc::SOLID_FILL, 2);
         pc::bar(-20, -20, -1, -1);
     }},
    {"bitmap text", [] { pc::outtextxy(50, 60, "Hello"); }},
    {"bitmap text at size 3", [] {
         pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 3);
         pc::outtextxy(5, 400, "Big");
     }},
    {"stroked text", [] {
         pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
         pc::outtextxy(150, 260, "The fifteen puzzle");
     }},
    {"stroked text half off the right edge", [] {
         pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
         pc::outtextxy(500, 150, "slides in from the right");
     }},
    {"stroked text half off the left edge", [] {
         pc::settextstyle(pc::SMALL_FONT, pc::HORIZ_DIR, 7);
         pc::outtextxy(-30, 10, "Password Accepted");
     }},
    {"vertical stroked text", [] {
         pc::settextstyle(pc::SANS_SERIF_FONT, pc::VERT_DIR, 2);
         pc::outtextxy(300, 100, "Up");
     }},
    {"text wholly off the screen", [] { pc::outtextxy(700, 10, "gone"); }},
    {"outtext at the current position", [] {
         pc::moveto(12, 300);
         pc::outtext("moved");
     }},
    {"console text", [] {
         // Yellow on blue: neither is the ground's colour, so whole cells count as painted, not
         // just the letters. Column 10, row 5 starts at 72,64, and seven cells of 8 x 16 reach
         // 127,79.
         pc::textattr(0x1E);
         pc::gotoxy(10, 5);
         pc::cprintf("LOADING");
     }},
    {"a console cell in the bottom-right corner", [] {
         pc::textattr(0x1E);
         // The last console cell covers 632..639 by 384..399: the 25 text rows end at 399, well
         // above the screen's last row, 479.
         pc::gotoxy(80, 25);
         pc::putch_plain('#');
     }},
    {"cleardevice", [] { pc::cleardevice(); }},
};

class ChangedRegion : public ::testing::TestWithParam<Drawing> {};

// Compares the region with a box found independently from the pictures before and after. Equality
// checks both ways: a region too small misses a change, one too large takes in pixels the drawing
// left alone.
TEST_P(ChangedRegion, EveryDrawingCallMarksWhatItPaintsAndNothingOutside) {
    test::GraphicsSession session;
    test::require_fonts();
    pc::setfillstyle(pc::SOLID_FILL, kGround);
    pc::bar(0, 0, 639, 479);
    // The drawing colour 14 and background 1 both differ from the ground. If either were 5,
    // painted pixels would be missing from the difference and the expected box would come out too
    // small.
    pc::setcolor(14);
    pc::setbkcolor(1);
    // Laying the ground has itself marked the whole screen. Unless the region is emptied after
    // that bar and before the drawing, it would stay whole whatever the case draws.
    pc::machine().graphics.changed = pc::PixelBox{};
    const std::vector<std::uint8_t> before = test::pixels();
    GetParam().draw();
    // Every pixel the drawing painted differs from the ground, so the box
    // around the differences is the box around what it painted.
    EXPECT_EQ(pc::machine().graphics.changed, difference(before, test::pixels()));
}

INSTANTIATE_TEST_SUITE_P(Drawings, ChangedRegion, ::testing::ValuesIn(kDrawings), [](const auto& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so the rest is dropped: "bitmap
    // text at size 3" becomes "bitmaptextatsize3". Descriptions must still differ after this,
    // since names may not repeat.
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST(ChangedRegionTest, TheScreenComesOnWholeChangedAndAPresentEmptiesTheRegion) {
    test::GraphicsSession session;
    // Closing and opening again gives a screen that has only just come on, with no present since,
    // which is the state checked next.
    pc::closegraph();
    pc::initgraph(nullptr, nullptr, "");
    EXPECT_EQ(pc::machine().graphics.changed, pc::kWholeGraphicsScreen);
    // The delay is what presents the frame here; without it the region would still be the whole
    // screen.
    pc::delay(1);
    EXPECT_TRUE(pc::machine().graphics.changed.empty()) << "the frame went to the backend";
    pc::putpixel(3, 4, 9);
    pc::delay(1);
    // Left unpresented on purpose. Had the last present not emptied the region, it would now
    // stretch from 3,4 to 600,400.
    pc::putpixel(600, 400, 9);
    EXPECT_EQ(pc::machine().graphics.changed, (pc::PixelBox{600, 400, 600, 400})) << "only what came after the last present";
}

// A hold fed the frames of a drawing program, region by region (as a box,
// and row by row), holds what a hold that compares the whole picture each
// time holds.
TEST(ChangedRegionTest, AHoldLookingOnlyAtTheRegionHoldsEveryPicture) {
    test::GraphicsSession session;
    test::require_fonts();
    pc::FrameHold by_region, by_rows, whole;
    pc::PixelBox seen;  // what the region-fed hold says changed since it was last looked at
    // Stands in for a present: it hands one picture to the three holds, then empties the region
    // itself. The view is reused, so the order counts: the first hold takes it before a region is
    // set and compares everything, the second gets the box, the third the rows as well.
    auto present = [&] {
        pc::GraphicsState& g = pc::machine().graphics;
        pc::FrameView view{pc::screen().cells, pc::screen().cursor, &g.pixels};
        whole.take(view);
        view.pixels_changed = g.changed;
        by_region.take(view);
        ASSERT_EQ(g.changed_rows.box, g.changed) << "the rows say where the box says";
        view.pixels_changed_rows = &g.changed_rows;
        by_rows.take(view);
        // Box and rows are emptied together, and only after the last hold has looked. Emptying
        // just one would make them disagree at the next frame.
        g.changed = pc::PixelBox{};
        g.changed_rows.clear();
        // A failed ASSERT leaves only this lambda, not the test, so seen would then keep its value
        // from the frame before.
        ASSERT_EQ(by_region.frame().graphics_pixels, whole.frame().graphics_pixels);
        ASSERT_EQ(by_rows.frame().graphics_pixels, whole.frame().graphics_pixels);
        EXPECT_EQ(by_region.pictures_taken(), whole.pictures_taken());
        EXPECT_EQ(by_rows.pictures_taken(), whole.pictures_taken());
        seen = by_region.graphics_changed();
    };
    present();
    EXPECT_EQ(seen, pc::kWholeGraphicsScreen) << "the first picture is new everywhere";
    // Starts the hold's own region afresh. It gathers changes over several frames until this call,
    // so without it the limits checked after the loop would meet the whole screen.
    by_region.graphics_seen();
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
    // Ten places, 300 down to 291, with a present after each drawing and each erasing. The region
    // gathers over these twenty frames, so it is not empty although the last step erased the text.
    for (int x = 300; x > 290; --x) {
        pc::setcolor(14);
        pc::outtextxy(x, 100, "moving");
        present();
        pc::setcolor(0);
        pc::outtextxy(x, 100, "moving");
        present();
    }
    EXPECT_FALSE(seen.empty());
    EXPECT_GE(seen.x0, 290);
    EXPECT_LE(seen.y1, 200) << "only the text's rows changed";
    // Two lines far apart, each a different width, moving as moving_txt's do.
    for (int x = 400; x > 390; --x) {
        pc::setcolor(10);
        // The second line starts 200 pixels further left and 240 lower, so one box around both
        // also spans ground that neither touches. Both ways of giving the region must still lead
        // to the same picture.
        pc::outtextxy(x, 60, "one line");
        pc::outtextxy(x - 200, 300, "and a longer line below");
        present();
        pc::setcolor(0);
        pc::outtextxy(x, 60, "one line");
        pc::outtextxy(x - 200, 300, "and a longer line below");
        present();
    }
    by_region.graphics_seen();
    pc::putpixel(5, 5, 0);  // draws what is there already
    present();
    EXPECT_TRUE(seen.empty()) << "a drawing that changed no pixel is no change";
    pc::putpixel(5, 470, 3);
    present();
    EXPECT_EQ(seen, (pc::PixelBox{5, 470, 5, 470}));
}

// Symbol art made again only where the screen changed is the art made afresh.
TEST(ChangedRegionTest, SymbolArtMadeWhereTheScreenChangedIsTheArtMadeAfresh) {
    test::GraphicsSession session;
    test::require_fonts();
    using pc::terminal::SymbolSet;
    const pc::terminal::PictureArea area{7, 0, 66, 25};
    // These two live across the frames and carry the earlier result into the next call, while the
    // art compared with them is built from nothing each time.
    pc::terminal::SymbolArt kept_art;
    pc::terminal::TextlessPicture kept;
    int frames = 0;
    auto compare = [&](const char* after) {
        pc::GraphicsState& g = pc::machine().graphics;
        pc::terminal::SymbolArt fresh_art;
        const auto fresh = pc::terminal::symbol_frame(g.pixels, g.texts, fresh_art, area, SymbolSet::Sextants);
        const auto again =
            pc::terminal::symbol_frame(g.pixels, g.texts, kept_art, area, SymbolSet::Sextants, kept, g.changed);
        // Emptied only after the kept art has used it, so each comparison covers what was drawn
        // since the one before.
        g.changed = pc::PixelBox{};
        ++frames;
        ASSERT_EQ(again, fresh) << "after " << after << " (frame " << frames << ")";
    };
    pc::setfillstyle(pc::SOLID_FILL, 1);
    // Covers the whole screen, so the first region is whole too and the kept picture starts out
    // complete.
    pc::bar(0, 0, 639, 479);
    compare("the blue ground");
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
    for (int x = 200; x > 190; --x) {
        pc::setcolor(14);
        pc::outtextxy(x, 150, "The fifteen puzzle");
        compare("a text drawn");
        pc::setcolor(1);
        // Colour 1 is the ground's, so this erases the text and the art must return to plain
        // ground there.
        pc::outtextxy(x, 150, "The fifteen puzzle");
        compare("a text erased");
    }
    pc::setcolor(14);
    pc::outtextxy(100, 300, "stays");
    compare("a text that stays");
    pc::setfillstyle(pc::SOLID_FILL, 4);
    // The bar reaches from 90,290 to 200,330 and so lies over the text begun at 100,300. Both the
    // pixels and the list of texts are inputs to the art.
    pc::bar(90, 290, 200, 330);
    compare("a bar over the text");
    pc::setcolor(15);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::outtextxy(100, 300, "over the bar");
    pc::textattr(0x1E);
    pc::gotoxy(1, 1);
    pc::cprintf("12%%");
    compare("texts of both kinds");
    pc::cleardevice();
    compare("cleardevice");
}

}  // namespace
