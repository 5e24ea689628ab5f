// The graphics screen's password prompt, step by step on the emulated clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/console.h"
#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/graphics.h"
#include "platform/keyboard/key_codes.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tools/tools.h"

namespace {

using test::count_colour;

constexpr std::int64_t kMs = 1000;
constexpr int kGrey = 7, kDarkGrey = 8, kBrown = 6, kBlack = 0, kWhite = 15;

class GraphicsPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::require_fonts()); }
    // Runs the prompt; -1 when it waited for a key the script did not have.
    int prompt(const char* heading, const char* password) {
        int result = -1;
        session.run([&] { result = get_password(heading, password); });
        return result;
    }
    test::GraphicsSession session;
    test::GraphicsBackend& b = session.backend();
};

// Whether pixel (x, y) of a line-patterned area shows the pattern's lines.
bool on_line(int y) { return (pc::kFillPatterns[pc::LINE_FILL][static_cast<std::size_t>(y & 7)] & 0x80) != 0; }

TEST_F(GraphicsPasswordTest, CurtainsCloseEightPixelsAStepWithRisingTones) {
    b.type("x\r");
    EXPECT_EQ(prompt("Heading", "x"), 0);
    // Step k (from 0) shows, from 20k + 10 ms on, the left curtain up to
    // x = 112 + 8k and the right one from x = 512 - 8k.
    for (int k = 0; k < 40; ++k) {
        const test::Shot& s = b.shot_at((20 * k + 15) * kMs);
        const int left_edge = 112 + 8 * k, right_edge = 512 - 8 * k;
        for (int y : {112, 113, 200, 312}) {  // rows on the pattern's lines
            ASSERT_TRUE(on_line(y));
            EXPECT_EQ(s.pixel(left_edge, y), kDarkGrey) << "step " << k << " y " << y;
            EXPECT_EQ(s.pixel(right_edge, y), kDarkGrey) << "step " << k << " y " << y;
            if (left_edge + 1 < right_edge) {
                EXPECT_EQ(s.pixel(left_edge + 1, y), kGrey) << "step " << k << ": open between the curtains";
                EXPECT_EQ(s.pixel(right_edge - 1, y), kGrey) << "step " << k;
            }
        }
        // Between the lines the pattern's clear rows show the background colour.
        EXPECT_EQ(s.pixel(112, 114), kBlack) << k;
        EXPECT_EQ(s.pixel(512, 115), kBlack) << k;
        // The box's edges hold: nothing drawn outside (112, 112)-(512, 312).
        EXPECT_EQ(s.pixel(111, 112), kGrey) << k;
        EXPECT_EQ(s.pixel(513, 112), kGrey) << k;
        EXPECT_EQ(s.pixel(200, 111), kGrey) << k;
        EXPECT_EQ(s.pixel(200, 313), kGrey) << k;
    }
    // Closed: from step 25 on the whole box is patterned.
    const test::Shot& closed = b.shot_at(25 * 20 * kMs + 15 * kMs);
    EXPECT_EQ(count_colour(closed.pixels, kGrey, 112, 112, 512, 312), 0);
    // 40 tones of 10 ms, 3760 Hz to 13510 Hz in steps of 250 Hz, every 20 ms.
    test::expect_curtain_tones(b, 3760, 250);
}

TEST_F(GraphicsPasswordTest, SceneHeadingUnderlineAndPromptStandWhereTheyShould) {
    b.type("\r");
    EXPECT_EQ(prompt("Heading gj", "wrong"), -1) << "a wrong entry waits for a key";
    const auto& px = test::pixels();
    // Light grey everywhere the scene draws nothing.
    EXPECT_EQ(count_colour(px, kGrey, 0, 0, 639, 7), 640 * 8);
    EXPECT_EQ(count_colour(px, kGrey, 0, 320, 639, 479), 640 * 160);
    // The heading in blue from (56, 8), above the underline.
    test::Box heading{};
    std::vector<std::uint8_t> only_blue(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) only_blue[i] = px[i] == 1;
    ASSERT_TRUE(test::bounding_box(only_blue, 1, heading));
    EXPECT_GE(heading.left, 56);
    EXPECT_NEAR(heading.top, 8, 1);
    EXPECT_LT(heading.bottom, 48);
    // The underline: rows 48..52 across x = 56..552, brown on its lines and
    // black between them.
    for (int y = 48; y <= 52; ++y) {
        const int want = on_line(y) ? kBrown : kBlack;
        EXPECT_EQ(count_colour(px, want, 56, y, 552, y), 552 - 56 + 1) << "row " << y;
        EXPECT_EQ(test::pixel(55, y), kGrey);
        EXPECT_EQ(test::pixel(553, y), kGrey);
    }
    EXPECT_EQ(test::pixel(56, 47), kGrey);
    EXPECT_EQ(test::pixel(56, 53), kGrey);
    EXPECT_EQ(count_colour(px, kBrown, 0, 0, 639, 479), 3 * 497);
    // The prompt in yellow, the notice in light cyan, inside the box.
    EXPECT_GT(count_colour(px, 14, 120, 128, 326, 150), 0);
    EXPECT_EQ(count_colour(px, 14, 327, 0, 639, 479) + count_colour(px, 14, 0, 0, 119, 479), 0);
    EXPECT_GT(count_colour(px, 11, 120, 232, 511, 254), 0);
    EXPECT_EQ(count_colour(px, 11, 512, 0, 639, 479), 0);
    EXPECT_EQ(count_colour(px, 11, 0, 0, 639, 231), 0);
}

TEST_F(GraphicsPasswordTest, StarsStandAt327To402AndTypedCharactersNeverShow) {
    const pc::ScreenCells text_before = pc::screen().cells;
    b.type("abcdef\r");
    EXPECT_EQ(prompt("H", "abcdef"), 0);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 3);
    const int star_w = pc::textwidth("*"), star_h = pc::textheight("*");
    const auto& px = test::pixels();
    for (int k = 0; k < 6; ++k) {
        const int x = 327 + 15 * k;
        EXPECT_GT(count_colour(px, kWhite, x, 132, x + star_w, 132 + star_h), 0) << "star " << k;
    }
    // Nothing white to the right of the last star on its row, nor before the first.
    EXPECT_EQ(count_colour(px, kWhite, 402 + star_w + 1, 128, 639, 150), 0);
    EXPECT_EQ(count_colour(px, kWhite, 0, 128, 326, 150), 0);
    // Each star appears when its key is taken: the pictures shown while
    // keys are read hold 0, 1, ... 6 stars.
    std::size_t first = 0;
    while (first < b.shots().size() && b.shots()[first].time_us < 800 * kMs) ++first;
    ASSERT_GE(b.shots().size(), first + 7);
    for (int k = 0; k <= 6; ++k) {
        const auto& shot = b.shots()[first + static_cast<std::size_t>(k)].pixels;
        if (k > 0) {
            EXPECT_GT(count_colour(shot, kWhite, 327 + 15 * (k - 1), 132, 327 + 15 * (k - 1) + star_w, 132 + star_h), 0) << k;
        }
        EXPECT_EQ(count_colour(shot, kWhite, 327 + 15 * k, 128, 639, 150), 0) << k << " stars so far";
    }
    // No echo: the text screen beneath is untouched but for the loading
    // counter on its bottom row, and the console drew nothing at the cursor.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(pc::char_at(pc::screen().cells, r, c), pc::char_at(text_before, r, c)) << r << "," << c;
    EXPECT_EQ(count_colour(px, kGrey, 0, 0, 7, 7), 64);
}

TEST_F(GraphicsPasswordTest, ResultsAndTheWaysInputEnds) {
    const struct {
        const char* name;
        std::vector<std::uint16_t> keys;
        const char* password;
        int result;
        int stars;
        std::size_t keys_unread;
    } cases[] = {
        {"right", {'a', 'b', pc::key::Enter}, "ab", 0, 2, 0},
        {"wrong, then one key to go on", {'a', 'c', pc::key::Enter, 'z'}, "ab", 1, 2, 0},
        {"Enter first compares the empty text", {pc::key::Enter}, "", 0, 0, 0},
        {"six characters end the input: the seventh key is discarded",
         {'1', '2', '3', '4', '5', '6', '7', 'n'}, "123456", 0, 6, 1},
        {"and Enter as the seventh key is discarded too", {'1', '2', '3', '4', '5', '6', pc::key::Enter, 'n'},
         "123456", 0, 6, 1},
        {"a password of seven never matches", {'1', '2', '3', '4', '5', '6', '7', 'z'}, "1234567", 1, 6, 0},
        {"Backspace is a character with a star", {'a', pc::key::Backspace, pc::key::Enter, 'z'}, "a", 1, 2, 0},
        {"an arrow key is two characters, never an early end", {'a', pc::key::Left, pc::key::Enter, 'z'}, "a", 1, 3, 0},
    };
    for (const auto& c : cases) {
        test::GraphicsSession fresh;
        auto& backend = fresh.backend();
        backend.keep_shots(false);
        for (auto k : c.keys) backend.key(k < 0x100 ? pc::key_word_for_char(static_cast<unsigned char>(k)) : k);
        int result = -1;
        fresh.run([&] { result = get_password("H", c.password); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(backend.keys_left() + (pc::kbhit() ? 1 : 0), c.keys_unread) << c.name;
        // One star per kept key: white at each star's place, none beyond.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(count_colour(test::pixels(), kWhite, 327 + 15 * k, 132, 327 + 15 * k + 8, 145) > 0, k < c.stars)
                << c.name << ": star " << k;
        // The verdict in white.
        EXPECT_GT(count_colour(test::pixels(), kWhite, 152, 184, 511, 205), 0) << c.name;
    }
}

TEST_F(GraphicsPasswordTest, TheRightPasswordRunsTheLoadingBarAfterTheCurtains) {
    b.type("ok\r");
    EXPECT_EQ(prompt("H", "ok"), 0);
    // 40 curtain steps of 20 ms, then loading(8, 1): 201 steps of 1 ms and half a second.
    EXPECT_EQ(b.now_us(), (800 + 201 + 500) * kMs);
    EXPECT_EQ(test::pixel(165, 390), kBlack) << "the first segment";
    for (int k = 1; k < 20; ++k) EXPECT_EQ(test::pixel(165 + 13 * k, 378), kDarkGrey) << "segment " << k;
    // A wrong one does not.
    test::GraphicsSession wrong;
    wrong.backend().keep_shots(false);
    wrong.backend().type("no\rz");
    int result = -1;
    wrong.run([&] { result = get_password("H", "ok"); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(wrong.backend().now_us(), 800 * kMs);
    EXPECT_EQ(test::pixel(165 + 13, 378), kGrey);
}

}  // namespace
