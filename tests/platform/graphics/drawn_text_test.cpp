// The texts standing on the graphics screen: noted as they are drawn (every
// font, and console text), and gone once something is drawn over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/graphics/drawn_text.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tools/tools.h"

namespace {

// The texts shown now, as "text@x,y#colour" (the box's top-left corner).
std::vector<std::string> shown() {
    std::vector<std::string> out;
    // The entries are flattened into strings at once, so a result does not depend on pointers into
    // a list that later drawing changes. The order is the list's, and the expectations below rely
    // on it.
    for (const pc::DrawnText* t : pc::texts_shown(pc::machine().graphics))
        out.push_back(t->text + "@" + std::to_string(t->box.x0) + "," + std::to_string(t->box.y0) + "#" + std::to_string(t->colour));
    return out;
}

using Strings = std::vector<std::string>;

TEST(DrawnTextTest, EveryFontAndSizeIsNotedWithItsPlaceAndColour) {
    test::require_fonts();
    for (int font = 0; font < pc::kFontCount; ++font)
        for (int size : {1, 4, 10}) {
            // A new session for each font and size leaves this text alone on the screen, so the
            // first entry is the one just drawn and colour 12 occurs only in its pixels.
            test::GraphicsSession session;
            pc::settextstyle(font, pc::HORIZ_DIR, size);
            pc::setcolor(12);
            pc::outtextxy(20, 30, "Hello");
            ASSERT_EQ(shown(), Strings{"Hello@20,30#12"}) << "font " << font << " size " << size;
            const pc::DrawnText& t = pc::machine().graphics.texts.front();
            // Both edges of the box belong to it, hence the added one: 20 to 59 is 40 pixels.
            EXPECT_EQ(t.box.x1 - t.box.x0 + 1, pc::textwidth("Hello"));
            EXPECT_EQ(t.box.y1 - t.box.y0 + 1, pc::textheight("Hello"));
            // Its pixels are the ones that hold its colour now.
            EXPECT_EQ(static_cast<int>(t.ink.size()), test::count_colour(test::pixels(), 12, 0, 0, 639, 479));
        }
}

TEST(DrawnTextTest, DrawingIsTheSameAsWithoutNoting) {
    // The text is drawn aside and copied: every pixel lands as drawn, over what was there.
    test::GraphicsSession session;
    pc::setfillstyle(pc::SOLID_FILL, 2);
    pc::bar(0, 0, 639, 479);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 2);
    pc::setcolor(14);
    pc::outtextxy(-4, 470, "AB");  // clipped at two edges
    EXPECT_GT(test::count_colour(test::pixels(), 14, 0, 470, 639, 479), 0);
    // The text starts at row 470, so the 470 rows above it must still be plain ground.
    EXPECT_EQ(test::count_colour(test::pixels(), 2, 0, 0, 639, 469), 640 * 470);
    // The two colours together must fill the screen: a third one would mean that something other
    // than the text's own pixels was copied along.
    EXPECT_EQ(test::count_colour(test::pixels(), 14, 0, 0, 639, 479) + test::count_colour(test::pixels(), 2, 0, 0, 639, 479), 640 * 480);
}

TEST(DrawnTextTest, PixelsItDidNotPaintStayAsTheyWere) {
    // Over a screen of every colour, in stripes narrower than the eight
    // pixels the text is gathered by, at every alignment of its start.
    test::require_fonts();
    for (int x = 0; x < 8; ++x) {
        test::GraphicsSession session;
        for (int px = 0; px < 640; ++px) {
            // Seven shares no factor with 16, so 16 columns in a row hold every colour once: 0, 7,
            // 14, 5 and so on.
            pc::setcolor(px * 7 % 16);
            pc::line(px, 0, px, 479);
        }
        const std::vector<std::uint8_t> before = test::pixels();
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 2);
        pc::setcolor(15);
        // Starts at 3 to 10, which are the eight different remainders by 8.
        pc::outtextxy(x + 3, 100, "Stripes");
        const std::vector<std::uint8_t>& after = test::pixels();
        ASSERT_EQ(pc::machine().graphics.texts.size(), 1u);
        const pc::DrawnText& t = pc::machine().graphics.texts.front();
        std::vector<bool> ink(after.size());
        // The ink holds indexes into the picture, so it can mark the painted pixels directly.
        // Comparing before and after could not find them all: column 9 is already 15 (63 % 16),
        // and painting it changes nothing.
        for (std::uint32_t p : t.ink) ink[p] = true;
        int changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (ink[i]) {
                EXPECT_EQ(after[i], 15) << i;
            } else {
                changed += after[i] != before[i];
            }
        }
        EXPECT_EQ(changed, 0) << "at x " << x;
        // Keeps the test from passing on a text that noted almost no pixels.
        EXPECT_GT(t.ink.size(), 100u);
    }
}

TEST(DrawnTextTest, WhatIsDrawnOverATextTakesItAway) {
    struct Case {
        const char* name;
        void (*over)();
        Strings left;
    };
    // Being covered counts, not the colour left behind: a bar of 15 over "Left" removes it though
    // its pixels are still 15. One pixel is too little to remove it. Redrawing in another colour
    // replaces the entry and puts it last. Console column 13, row 3 starts at 96,32, so five cells
    // cover 96..135 by 32..47, across the text at 100,40, and each is noted separately.
    const Case cases[] = {
        {"cleardevice", [] { pc::cleardevice(); }, {}},
        {"a bar over it", [] { pc::setfillstyle(pc::SOLID_FILL, 4); pc::bar(0, 0, 200, 60); }, {"Right@300,40#15"}},
        {"a bar in its own colour", [] { pc::setfillstyle(pc::SOLID_FILL, 15); pc::bar(90, 35, 180, 60); }, {"Right@300,40#15"}},
        {"a bar beside it", [] { pc::setfillstyle(pc::SOLID_FILL, 4); pc::bar(0, 200, 639, 300); }, {"Left@100,40#15", "Right@300,40#15"}},
        {"itself in the background colour", [] { pc::setcolor(0); pc::outtextxy(100, 40, "Left"); }, {"Right@300,40#15"}},
        {"itself in another colour", [] { pc::setcolor(10); pc::outtextxy(100, 40, "Left"); },
         {"Right@300,40#15", "Left@100,40#10"}},
        {"another text on it", [] { pc::setcolor(11); pc::outtextxy(100, 40, "Over"); }, {"Right@300,40#15", "Over@100,40#11"}},
        {"lines over most of it", [] { pc::setcolor(6); for (int y = 30; y < 80; ++y) pc::line(90, y, 200, y); },
         {"Right@300,40#15"}},
        {"a pixel on it", [] { pc::putpixel(101, 41, 3); }, {"Left@100,40#15", "Right@300,40#15"}},
        {"console text on it", [] { pc::gotoxy(13, 3); pc::textattr(0x1E); pc::cprintf("XXXXX"); },
         {"Right@300,40#15", "X@96,32#14", "X@104,32#14", "X@112,32#14", "X@120,32#14", "X@128,32#14"}},
    };
    test::require_fonts();
    for (const Case& c : cases) {
        test::GraphicsSession session;
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 2);
        pc::setcolor(15);
        pc::outtextxy(100, 40, "Left");
        pc::outtextxy(300, 40, "Right");
        // Runs once both texts stand, so "Right" shows that a drawing removes only what it covers.
        c.over();
        EXPECT_EQ(shown(), c.left) << c.name;
    }
}

TEST(DrawnTextTest, AnEraserIsNotAText) {
    // moving_txt's way: each step draws, then draws again in the background colour.
    test::GraphicsSession session;
    pc::setcolor(14);
    pc::outtextxy(300, 100, "moving");
    pc::setcolor(pc::getbkcolor());
    pc::outtextxy(300, 100, "moving");
    // This sees only texts that show; the stored list is checked separately, since a hidden entry
    // could remain there unnoticed.
    EXPECT_EQ(shown(), Strings{});
    EXPECT_TRUE(pc::machine().graphics.texts.empty()) << "nothing kept that cannot be seen";
}

TEST(DrawnTextTest, AMovingTextIsOneTextWhereItStandsNow) {
    test::GraphicsSession session;
    for (int x = 200; x > 190; --x) {
        pc::setcolor(14);
        pc::outtextxy(x, 100, "one");
        pc::outtextxy(x, 140, "two");
        // Leaves before the last pair is erased. The nine pairs before it were each drawn and
        // erased, so two entries remain, at 191.
        if (x == 191) break;
        pc::setcolor(0);
        pc::outtextxy(x, 100, "one");
        pc::outtextxy(x, 140, "two");
    }
    EXPECT_EQ(shown(), (Strings{"one@191,100#14", "two@191,140#14"}));
    EXPECT_EQ(pc::machine().graphics.texts.size(), 2u);
}

TEST(DrawnTextTest, LettersTypedOutAndThickenedStayOneEach) {
    test::require_fonts();
    test::GraphicsSession session;
    pc::settextstyle(pc::SMALL_FONT, pc::HORIZ_DIR, 7);
    pc::setcolor(10);
    displayMe(32, 176, "ab c", 0);
    // The second pass lies two pixels to the right and its letters replace those of the first, so
    // four entries are expected, not eight. They stand 16 pixels apart, and the space counts as a
    // text too.
    displayMe(34, 176, "ab c", 0);
    EXPECT_EQ(shown(), (Strings{"a@42,176#10", "b@58,176#10", " @74,176#10", "c@90,176#10"}));
}

TEST(DrawnTextTest, ConsoleTextIsNotedCellByCell) {
    test::GraphicsSession session;
    pc::textattr(0x07);
    pc::gotoxy(35, 25);
    pc::cprintf("5");
    pc::gotoxy(35, 25);
    // Column 35, row 25 is the cell at 272,384. The "1" replaces the "5" there and the "0" takes
    // the next cell, at 280.
    pc::cprintf("10");
    EXPECT_EQ(shown(), (Strings{"1@272,384#7", "0@280,384#7"}));
    // A character in its background's colour cannot be seen.
    pc::textattr(0x11);
    pc::gotoxy(1, 1);
    pc::cprintf("z");
    // The two are still the "1" and the "0"; the blue on blue "z" added nothing.
    EXPECT_EQ(shown().size(), 2u);
}

}  // namespace
