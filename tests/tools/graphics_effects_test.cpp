// The animated texts of the graphics screen, on the emulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/graphics.h"
#include "platform/keyboard/key_codes.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tools/tools.h"

namespace {

using test::count_colour;
constexpr std::int64_t kMs = 1000;

class GraphicsEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::require_fonts()); }
    test::GraphicsSession session;
    test::GraphicsBackend& b = session.backend();
};

// What a list of draws gives on a black screen in the current text style.
struct Draw {
    int x, y, colour;
    std::string text;
};
std::vector<std::uint8_t> picture_of(const std::vector<Draw>& draws) {
    const std::vector<std::uint8_t> saved = test::pixels();
    const int colour = pc::getcolor();
    pc::cleardevice();
    for (const auto& d : draws) {
        pc::setcolor(d.colour);
        pc::outtextxy(d.x, d.y, d.text.c_str());
    }
    std::vector<std::uint8_t> out = test::pixels();
    pc::machine().graphics.pixels = saved;
    pc::setcolor(colour);
    return out;
}

TEST_F(GraphicsEffectsTest, DisplayMeTypesOneCharacterEvery16PixelsAndDelay) {
    pc::settextstyle(pc::SMALL_FONT, pc::HORIZ_DIR, 7);
    pc::setcolor(12);
    displayMe(100, 50, "Wow", 20);
    // Three characters and the terminator's step: 4 pauses.
    EXPECT_EQ(b.now_us(), 80 * kMs);
    const std::vector<Draw> letters = {{108, 50, 12, "W"}, {124, 50, 12, "o"}, {140, 50, 12, "w"}};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(b.shot_at(static_cast<std::int64_t>(20 * k) * kMs).pixels,
                  picture_of(std::vector<Draw>(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(k) + 1)))
            << "after letter " << k;
    EXPECT_EQ(test::pixels(), picture_of(letters));
}

TEST_F(GraphicsEffectsTest, DisplayMeWithAnEmptyStringOnlyWaitsOnce) {
    displayMe(10, 10, "", 70);
    displayMe(10, 10, nullptr, 30);
    EXPECT_EQ(b.now_us(), 100 * kMs);
    EXPECT_EQ(count_colour(test::pixels(), 0, 0, 0, 639, 479), 640 * 480);
}

TEST_F(GraphicsEffectsTest, EndClosesCurtainsWithTonesThenShowsTheMessages) {
    pc::setcolor(14);
    end("Bye", "now", "ok", "last");
    // 40 steps of 20 ms, the messages' typing (4 x 50, 4 x 50, 3 x 10 ms), one second.
    EXPECT_EQ(b.now_us(), (800 + 200 + 200 + 30 + 1000) * kMs);
    test::expect_curtain_tones(b, 650, 50);
    // The curtains: after step k the left one reaches x = 32 + 8k, the right
    // one starts at 632 - 8k; they meet at step 38.
    for (int k = 0; k < 40; ++k) {
        const auto& s = b.shot_at((20 * k + 15) * kMs);
        EXPECT_EQ(s.pixel(32 + 8 * k, 72), 8) << k;
        EXPECT_EQ(s.pixel(632 - 8 * k, 72), 8) << k;
        if (32 + 8 * k + 1 < 632 - 8 * k) {
            EXPECT_EQ(s.pixel(33 + 8 * k, 72), 0) << k;
        }
        EXPECT_EQ(s.pixel(7, 72), 0) << k;
        EXPECT_EQ(s.pixel(633, 72), 0) << k;
    }
    // The box ends wholly patterned where no message stands.
    const auto& px = test::pixels();
    for (int y = 260; y <= 340; ++y)
        for (int x = 8; x <= 632; ++x)
            ASSERT_EQ(test::pixel(x, y), pc::kFillPatterns[pc::LINE_FILL][static_cast<std::size_t>(y & 7)] & 0x80 ? 8 : 0) << x << "," << y;
    EXPECT_EQ(count_colour(px, 8, 0, 0, 639, 71) + count_colour(px, 8, 0, 433, 639, 479), 0);
    // Each message in its colour on its row: the caller's, light green, light
    // cyan, light magenta.
    const struct {
        int colour, top, bottom;
    } rows[] = {{14, 136, 175}, {10, 176, 215}, {11, 216, 255}, {13, 352, 391}};
    for (const auto& r : rows) {
        EXPECT_GT(count_colour(px, r.colour, 32, r.top, 632, r.bottom), 20) << r.colour;
        EXPECT_EQ(count_colour(px, r.colour, 0, 0, 639, r.top - 9) + count_colour(px, r.colour, 0, r.bottom + 1, 639, 479), 0)
            << r.colour;
    }
}

TEST_F(GraphicsEffectsTest, EndWithEmptyMessagesStillRunsCurtainsTonesAndPause) {
    end("", "", "", "");
    EXPECT_EQ(b.now_us(), (800 + 50 + 50 + 10 + 1000) * kMs);
    EXPECT_EQ(b.tones().size(), 40u);
}

TEST_F(GraphicsEffectsTest, EndsSecondPassThickensTheFirstMessage) {
    pc::setcolor(15);
    end("I", "", "", "");
    pc::settextstyle(pc::SMALL_FONT, pc::HORIZ_DIR, 7);
    const auto thin = picture_of({{40, 136, 15, "I"}});
    const auto thick = picture_of({{40, 136, 15, "I"}, {42, 136, 15, "I"}});
    EXPECT_EQ(count_colour(test::pixels(), 15, 0, 0, 639, 479), count_colour(thick, 15, 0, 0, 639, 479));
    EXPECT_GT(count_colour(thick, 15, 0, 0, 639, 479), count_colour(thin, 15, 0, 0, 639, 479));
}

TEST_F(GraphicsEffectsTest, MovingTextRunsToMinus30AndStaysDrawnThere) {
    b.keep_shots(false);
    b.record_frames(false);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 2);
    moving_txt(100, 200, "first line", "second line", 14);
    // 670 steps of 5 ms, from x = 639 to x = -30.
    EXPECT_EQ(b.now_us(), 670 * 5 * kMs);
    EXPECT_EQ(test::pixels(), picture_of({{-30, 100, 14, "first line"}, {-30, 200, 14, "second line"}}));
}

TEST_F(GraphicsEffectsTest, MovingTextMovesOnePixelEvery5ms) {
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    b.key(pc::key::Esc, 100 * kMs);
    moving_txt(10, 30, "ab", "cd", 9);
    for (int step : {0, 1, 7, 19}) {
        EXPECT_EQ(b.shot_at(step * 5 * kMs + 1).pixels,
                  picture_of({{639 - step, 10, 9, "ab"}, {639 - step, 30, 9, "cd"}}))
            << "step " << step;
    }
}

TEST_F(GraphicsEffectsTest, MovingTextStopsWhenAKeyIsWaitingAndLeavesTheKey) {
    // A key already waiting: nothing drawn, no time taken.
    b.key(pc::key_word_for_char('q'));
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 2);
    moving_txt(100, 200, "first", "second", 14);
    EXPECT_EQ(b.now_us(), 0);
    EXPECT_EQ(count_colour(test::pixels(), 0, 0, 0, 639, 479), 640 * 480);
    int key = 0;
    session.run([&] { key = pc::getch(); });
    EXPECT_EQ(key, 'q');

    // A key pressed on the way: the lines are erased and the key stays.
    b.key(pc::key_word_for_char('r'), 1000 * kMs);
    moving_txt(100, 200, "first", "second", 14);
    EXPECT_GE(b.now_us(), 1000 * kMs);
    EXPECT_LT(b.now_us(), 1010 * kMs);
    EXPECT_EQ(count_colour(test::pixels(), 0, 0, 0, 639, 479), 640 * 480);
    EXPECT_TRUE(pc::kbhit());
    session.run([&] { key = pc::getch(); });
    EXPECT_EQ(key, 'r');
}

TEST_F(GraphicsEffectsTest, MovingTextErasesInTheBackgroundColour) {
    pc::setbkcolor(3);
    pc::cleardevice();
    b.key(pc::key::Esc, 50 * kMs);
    moving_txt(100, 200, "x", "y", 14);
    EXPECT_EQ(count_colour(test::pixels(), 3, 0, 0, 639, 479), 640 * 480);
}

struct BlinkCase {
    const char* name;
    int startrow, endrow;
    const char* text;
    std::vector<Draw> copies;  // in order, one every 100 ms
};

TEST_F(GraphicsEffectsTest, BlinkTextPilesCopiesInChangingColours) {
    const BlinkCase cases[] = {
        {"from the start", 0, 0, "Hi!",
         {{1, -1, 5, "Hi!"}, {2, 0, 6, "Hi!"}, {3, 1, 7, "Hi!"}, {-3, 3, 13, "Hi!"}, {-4, 2, 12, "Hi!"}, {-5, 1, 11, "Hi!"}}},
        {"from the middle, back to 1", 1, 1, "abc",
         {{2, 0, 6, "abc"}, {3, 1, 7, "abc"}, {-3, 3, 13, "abc"}, {-4, 2, 12, "abc"}}},
        // Colours past 15 take their low four bits, as everywhere on the screen.
        {"colour numbers past 15 wrap", 10, 11, "0123456789AB",
         {{11, 9, 15, "0123456789AB"}, {12, 10, 0, "0123456789AB"}, {6, 12, 6, "0123456789AB"}}},
        // Past the text's end the first phase has no character to test.
        {"a start past the end", 10, 8, "abc", {{4, 10, 4, "abc"}, {3, 9, 3, "abc"}}},
        {"a start before the beginning", -2, -4, "abc", {{-8, -2, 8, "abc"}, {-9, -3, 7, "abc"}}},
        {"nothing to do", 3, 5, "abc", {}},
    };
    for (const auto& c : cases) {
        test::GraphicsSession fresh;
        auto& backend = fresh.backend();
        blink_txt(c.startrow, c.endrow, c.text, 2);
        EXPECT_EQ(backend.now_us(), static_cast<std::int64_t>(c.copies.size()) * 100 * kMs) << c.name;
        EXPECT_EQ(pc::gettextsettings().font, pc::TRIPLEX_FONT);
        EXPECT_EQ(pc::gettextsettings().charsize, 2);
        // Each copy appears 100 ms after the one before it, the first after
        // the first pause.
        for (std::size_t k = 0; k < c.copies.size(); ++k) {
            const auto want = picture_of(std::vector<Draw>(c.copies.begin(), c.copies.begin() + static_cast<std::ptrdiff_t>(k) + 1));
            const auto& shown = k + 1 < c.copies.size() ? backend.shot_at(static_cast<std::int64_t>(k + 1) * 100 * kMs).pixels : test::pixels();
            EXPECT_EQ(shown, want) << c.name << ": copy " << k;
        }
        if (c.copies.empty()) {
            EXPECT_EQ(count_colour(test::pixels(), 0, 0, 0, 639, 479), 640 * 480) << c.name;
        }
    }
}

}  // namespace
