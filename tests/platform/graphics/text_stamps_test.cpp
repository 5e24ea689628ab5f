// Text painted from stamps (of its glyphs, and of the whole text once it
// has been drawn) is the text drawn stroke by stroke, or block by block in
// the bitmap font: the same pixels, the same recorded text (its ink, boxes
// and ground) and the same changed region, in every font, size and
// direction, wholly on the screen and leaving it at each edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/text_stamps.h"
#include "tests/platform/graphics/graphics_session.h"

namespace {

struct Drawn {
    std::vector<std::uint8_t> pixels;
    std::vector<pc::DrawnText> texts;
    pc::PixelBox changed;
};

// Stripes to draw over, so that a text's ground and what it covers show:
// across in bands of 20 rows, or down in columns of one pixel of two
// colours in turn (whose counts on the ground's sampling grid differ by a
// sample or none, so that a point sampled amiss shows).
void stripes(bool down) {
    if (down) {
        for (int x = 0; x < pc::kGraphicsWidth; ++x) {
            pc::setcolor(2 + x % 2);
            pc::line(x, 0, x, 479);
        }
        return;
    }
    for (int y = 0; y < pc::kGraphicsHeight; y += 20) {
        pc::setfillstyle(pc::SOLID_FILL, 1 + (y / 20) % 3);
        pc::bar(0, y, 639, y + 19);
    }
}

Drawn draw(bool stamps, bool down, int font, int direction, int size, int x, int y, const char* text) {
    pc::stroked_text_from_stamps(stamps);
    stripes(down);
    pc::settextstyle(font, direction, size);
    pc::setcolor(14);
    pc::machine().graphics.changed = pc::PixelBox{};
    pc::outtextxy(x, y, text);
    // Drawn again a pixel aside, as programs thicken their letters.
    pc::outtextxy(x + 1, y, text);
    pc::stroked_text_from_stamps(true);
    return {test::pixels(), pc::machine().graphics.texts, pc::machine().graphics.changed};
}

TEST(TextStampsTest, StampedTextIsTheTextDrawnStrokeByStroke) {
    test::GraphicsSession session;
    test::require_fonts();
    struct Place {
        int x, y;
    };
    // Inside, and over each edge of the screen.
    const Place places[] = {{150, 260}, {600, 200}, {-40, 100}, {300, -10}, {200, 465}, {-3000, 5}, {700, 50}};
    const char* const texts[] = {"The fifteen puzzle", "Password Accepted !@#$%^&*()_+{}|~", "gW|jq"};
    int checked = 0;
    for (bool down : {false, true})
    for (int font = pc::DEFAULT_FONT; font <= pc::GOTHIC_FONT; ++font)
        for (int direction : {pc::HORIZ_DIR, pc::VERT_DIR})
            for (int size : {1, 4, 10})
                for (const Place& at : places)
                    for (const char* text : texts) {
                        const Drawn strokes = draw(false, down, font, direction, size, at.x, at.y, text);
                        const Drawn stamped = draw(true, down, font, direction, size, at.x, at.y, text);
                        const std::string what = std::string(down ? "columns, " : "bands, ") + "font " + std::to_string(font) +
                                                 " direction " + std::to_string(direction) + " size " + std::to_string(size) +
                                                 " at " + std::to_string(at.x) + "," + std::to_string(at.y) + " \"" + text + "\"";
                        ASSERT_TRUE(stamped.pixels == strokes.pixels) << what;
                        ASSERT_EQ(stamped.changed, strokes.changed) << what;
                        ASSERT_EQ(stamped.texts.size(), strokes.texts.size()) << what;
                        for (std::size_t i = 0; i < strokes.texts.size(); ++i) {
                            const pc::DrawnText &a = stamped.texts[i], &b = strokes.texts[i];
                            ASSERT_TRUE(a.ink == b.ink) << what << ", text " << i;
                            ASSERT_EQ(a.ink_box, b.ink_box) << what;
                            ASSERT_EQ(a.box, b.box) << what;
                            ASSERT_EQ(a.around, b.around) << what;
                            ASSERT_EQ(a.text, b.text) << what;
                        }
                        ++checked;
                    }
    EXPECT_EQ(checked, 2 * 5 * 2 * 3 * 7 * 3);
}

}  // namespace
