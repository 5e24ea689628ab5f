// The loading bar: segments, colours, counter and pace.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

using test::count_colour;
constexpr std::int64_t kMs = 1000;
constexpr int kGrey = 7;

class LoadingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::require_fonts());
        pc::setfillstyle(pc::SOLID_FILL, kGrey);
        pc::bar(0, 0, 639, 479);
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 3);
    }
    test::GraphicsSession session;
    test::GraphicsBackend& b = session.backend();
};

// The first step of segment k (steps counted from 0): segment 0 has 11, the others 10.
int first_step(int k) { return k == 0 ? 0 : 11 + 10 * (k - 1); }

// The text of the counter at console column 35, row 25 in a recorded frame.
std::string counter(const pc::ScreenCells& cells) {
    std::string s = test::frame_text(cells, 24, 34, 3);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

const pc::RecordedFrame& frame_at(const pc::ScriptedBackend& b, std::int64_t t) {
    const pc::RecordedFrame* found = &b.frames().front();
    for (const auto& f : b.frames())
        if (f.time_us <= t) found = &f;
    return *found;
}

TEST_F(LoadingBarTest, TwentySegmentsInTheirColoursWithGapsBetween) {
    loading(5, 1);
    const auto& px = test::pixels();
    for (int k = 0; k < 20; ++k) {
        const int left = 160 + 13 * k, right = 170 + 13 * k;
        const int want = k == 0 ? 0 : k % 2 ? 8 : 5;
        // Solid from edge to edge and from y = 375 to 405 (rows clear of the counter).
        for (int y : {375, 376, 380, 400, 405})
            EXPECT_EQ(count_colour(px, want, left, y, right, y), 11) << "segment " << k << " row " << y;
        EXPECT_EQ(test::pixel(left, 374), kGrey) << k;
        EXPECT_EQ(test::pixel(left, 406), kGrey) << k;
        // The 2-pixel gap after it keeps the background (above the counter's row).
        if (k < 19) {
            EXPECT_EQ(count_colour(px, kGrey, right + 1, 375, right + 2, 383), 18) << "gap after " << k;
        }
    }
    EXPECT_EQ(count_colour(px, kGrey, 159, 370, 159, 410), 41);
    EXPECT_EQ(count_colour(px, kGrey, 418, 370, 418, 410), 41);
}

TEST_F(LoadingBarTest, CounterCountsFiveAPerSegmentUpTo100AndShowsOnTheGraphicsScreen) {
    loading(8, 1);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(counter(frame_at(b, first_step(k) * kMs).cells), std::to_string(5 + 5 * k)) << "segment " << k;
        EXPECT_EQ(counter(frame_at(b, (first_step(k) + 9) * kMs).cells), std::to_string(5 + 5 * k)) << "segment " << k;
    }
    EXPECT_EQ(counter(pc::screen().cells), "100");
    // The console draws it on the graphics screen in its 8 x 16 cells:
    // cell (24, 34) is pixel (272, 384).
    const pc::BitmapFont* font = pc::console_font_8x16();
    ASSERT_NE(font, nullptr);
    for (int i = 0; i < 3; ++i) {
        const auto rows = font->glyph(static_cast<unsigned char>("100"[i]));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(test::pixel(272 + 8 * i + x, 384 + y) == kGrey, (rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1)
                    << i << ":" << x << "," << y;
    }
}

TEST_F(LoadingBarTest, LoadingIsRedrawnInEachSegmentsColour) {
    loading(5, 1);
    const struct {
        int segment, colour;
    } cases[] = {{1, 8}, {2, 5}, {3, 8}, {12, 5}, {19, 8}};
    for (const auto& c : cases) {
        const auto& shot = b.shot_at((first_step(c.segment) + 5) * kMs).pixels;
        EXPECT_GT(count_colour(shot, c.colour, 255, 340, 400, 365), 100) << "segment " << c.segment;
    }
    // Segment 0 draws it in black.
    EXPECT_GT(count_colour(b.shot_at(5 * kMs).pixels, 0, 255, 340, 400, 365), 100);
}

TEST_F(LoadingBarTest, TakesSpeedPerStepFor201StepsThenHalfASecond) {
    const struct {
        int speed;
        std::int64_t total_ms;
    } cases[] = {{1, 201 + 500}, {0, 500}, {-7, 500}, {3, 603 + 500}};
    for (const auto& c : cases) {
        test::GraphicsSession fresh;
        fresh.backend().keep_shots(c.speed == 1);
        pc::setfillstyle(pc::SOLID_FILL, kGrey);
        pc::bar(0, 0, 639, 479);
        loading(8, c.speed);
        EXPECT_EQ(fresh.backend().now_us(), c.total_ms * kMs) << c.speed;
        EXPECT_EQ(counter(pc::screen().cells), "100") << c.speed;
        if (c.speed == 1) {
            // One picture per step, 1 ms apart, each wider than the one before.
            const auto& shots = fresh.backend().shots();
            ASSERT_GE(shots.size(), 201u);
            for (int s = 0; s < 201; ++s) EXPECT_EQ(shots[static_cast<std::size_t>(s)].time_us, s * kMs) << s;
        }
    }
}

}  // namespace
