// Fill styles and bars: the twelve patterns, the user's pattern, alignment
// to screen coordinates and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/graphics/fill_patterns.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/graphics/graphics_session.h"

namespace {

using test::count_colour;
using test::pixel;
using test::pixels;

bool pattern_bit(const pc::FillPattern& p, int x, int y) { return (p[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1; }

int set_bits(const pc::FillPattern& p) {
    int n = 0;
    for (auto row : p) n += __builtin_popcount(row);
    return n;
}

std::uint8_t rotated_left(std::uint8_t v, int by) { return static_cast<std::uint8_t>(v << by | v >> (8 - by)); }
std::uint8_t rotated_right(std::uint8_t v, int by) { return static_cast<std::uint8_t>(v >> by | v << (8 - by)); }

const pc::FillPattern& pattern(int style) { return pc::kFillPatterns[static_cast<std::size_t>(style)]; }

TEST(FillPatternTest, TwelveDistinctPatternsFromEmptyToSolid) {
    std::set<pc::FillPattern> distinct(pc::kFillPatterns.begin(), pc::kFillPatterns.end());
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(set_bits(pattern(pc::EMPTY_FILL)), 0);
    EXPECT_EQ(set_bits(pattern(pc::SOLID_FILL)), 64);
    // Lines: two whole rows on, two off.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(pattern(pc::LINE_FILL)[y], (y & 2) == 0 ? 0xFF : 0x00) << y;
    // The thick ones are thicker than the light ones; close dots closer than wide.
    EXPECT_GT(set_bits(pattern(pc::SLASH_FILL)), set_bits(pattern(pc::LTSLASH_FILL)));
    EXPECT_GT(set_bits(pattern(pc::BKSLASH_FILL)), set_bits(pattern(pc::LTBKSLASH_FILL)));
    EXPECT_GT(set_bits(pattern(pc::CLOSE_DOT_FILL)), set_bits(pattern(pc::WIDE_DOT_FILL)));
}

// Slashes rise to the right, backslashes fall: every row is the one above it
// rotated one pixel left (slashes) or right (backslashes), the last row into
// the first too, so that the diagonals run on unbroken from one 8 x 8 tile to
// the next. The light ones are one pixel wide, the thick ones two.
TEST(FillPatternTest, DiagonalsAreEachRowTheOneAboveRotatedByOnePixel) {
    const struct {
        const char* name;
        int style;
        int bits_a_row;
        bool rising;
    } cases[] = {
        {"light slashes", pc::LTSLASH_FILL, 1, true},
        {"slashes", pc::SLASH_FILL, 2, true},
        {"backslashes", pc::BKSLASH_FILL, 2, false},
        {"light backslashes", pc::LTBKSLASH_FILL, 1, false},
    };
    for (const auto& c : cases) {
        const pc::FillPattern& p = pattern(c.style);
        for (int y = 0; y < 8; ++y) {
            const std::uint8_t row = p[static_cast<std::size_t>(y)];
            const std::uint8_t below = p[static_cast<std::size_t>((y + 1) % 8)];
            EXPECT_EQ(__builtin_popcount(row), c.bits_a_row) << c.name << " row " << y;
            EXPECT_EQ(below, c.rising ? rotated_left(row, 1) : rotated_right(row, 1)) << c.name << " row " << y;
        }
        // The thick ones are adjacent pixels, not two separate lines.
        if (c.bits_a_row == 2) {
            for (std::uint8_t row : p) EXPECT_TRUE(rotated_left(row, 1) & row) << c.name;
        }
    }
    // Each thick diagonal covers its light one, slash for slash.
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(pattern(pc::SLASH_FILL)[y] & pattern(pc::LTSLASH_FILL)[y], pattern(pc::LTSLASH_FILL)[y]) << y;
        EXPECT_EQ(pattern(pc::BKSLASH_FILL)[y] & pattern(pc::LTBKSLASH_FILL)[y], pattern(pc::LTBKSLASH_FILL)[y]) << y;
    }
}

TEST(FillPatternTest, GridsInterleaveAndDotsHaveTheirShapes) {
    // Hatch: a full row, then three rows with only the leftmost pixel.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(pattern(pc::HATCH_FILL)[y], y % 4 == 0 ? 0xFF : 0x80) << y;
    // Cross-hatch: the light slashes and light backslashes laid over each other.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(pattern(pc::XHATCH_FILL)[y], pattern(pc::LTSLASH_FILL)[y] | pattern(pc::LTBKSLASH_FILL)[y]) << y;
    // Interleave: half the pixels in pairs, each row the one above inverted.
    for (int y = 0; y < 8; ++y) {
        const std::uint8_t row = pattern(pc::INTERLEAVE_FILL)[y];
        EXPECT_EQ(__builtin_popcount(row), 4) << y;
        EXPECT_EQ(pattern(pc::INTERLEAVE_FILL)[(y + 1) % 8], static_cast<std::uint8_t>(~row)) << y;
        EXPECT_EQ(rotated_left(row, 4), row) << y << ": two pairs of pixels";
        EXPECT_TRUE((row & 0xC0) == 0xC0 || (row & 0xC0) == 0) << y << ": pairs of pixels";
    }
    // Dots on every other row, each dotted row the one two above shifted
    // half the dots' spacing, and repeating every four rows.
    const struct {
        const char* name;
        int style;
        int dots_a_row;
    } dots[] = {{"wide dots", pc::WIDE_DOT_FILL, 1}, {"close dots", pc::CLOSE_DOT_FILL, 2}};
    for (const auto& d : dots) {
        const pc::FillPattern& p = pattern(d.style);
        const int half_spacing = 8 / d.dots_a_row / 2;
        for (int y = 0; y < 8; ++y) {
            if (y % 2 == 1) {
                EXPECT_EQ(p[y], 0) << d.name << " row " << y;
                continue;
            }
            EXPECT_EQ(__builtin_popcount(p[y]), d.dots_a_row) << d.name << " row " << y;
            EXPECT_EQ(p[(y + 2) % 8], rotated_right(p[y], half_spacing)) << d.name << " row " << y;
            EXPECT_EQ(p[(y + 4) % 8], p[y]) << d.name << " row " << y;
        }
    }
}

TEST(FillTest, EveryPatternPaintsSetBitsInTheFillColourAndClearBitsInTheBackground) {
    for (int style = pc::EMPTY_FILL; style <= pc::CLOSE_DOT_FILL; ++style) {
        test::GraphicsSession session;
        pc::setbkcolor(1);
        pc::setfillstyle(pc::SOLID_FILL, 9);
        pc::bar(0, 0, 639, 479);  // something under the bar that it must cover
        pc::setfillstyle(style, 14);
        // A corner that is not on the pattern's grid: the pattern still
        // follows the screen's coordinates.
        pc::bar(13, 21, 44, 52);
        for (int y = 21; y <= 52; ++y)
            for (int x = 13; x <= 44; ++x)
                ASSERT_EQ(pixel(x, y), pattern_bit(pc::kFillPatterns[static_cast<std::size_t>(style)], x, y) ? 14 : 1)
                    << "style " << style << " at " << x << "," << y;
        EXPECT_EQ(pixel(12, 30), 9) << style;
        EXPECT_EQ(pixel(45, 30), 9) << style;
        EXPECT_EQ(pixel(30, 20), 9) << style;
        EXPECT_EQ(pixel(30, 53), 9) << style;
    }
}

TEST(FillTest, OverlappingBarsOfOnePatternLineUp) {
    test::GraphicsSession session;
    pc::setfillstyle(pc::XHATCH_FILL, 5);
    pc::bar(100, 100, 300, 200);
    const std::vector<std::uint8_t> once = pixels();
    pc::bar(150, 103, 250, 190);
    pc::bar(101, 100, 299, 111);
    EXPECT_EQ(pixels(), once);
}

TEST(FillTest, UserPatternFillsAndReadsBack) {
    test::GraphicsSession session;
    const char pattern[8] = {'\x81', 0x42, 0x24, 0x18, 0x00, '\xFF', 0x00, 0x0F};
    pc::setfillpattern(pattern, 3);
    EXPECT_EQ(pc::getfillsettings().pattern, pc::USER_FILL);
    EXPECT_EQ(pc::getfillsettings().color, 3);
    char back[8] = {};
    pc::getfillpattern(back);
    EXPECT_EQ(std::string(back, 8), std::string(pattern, 8));
    pc::bar(0, 0, 15, 15);
    pc::FillPattern p;
    for (int i = 0; i < 8; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(pattern[i]);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(pixel(x, y), pattern_bit(p, x, y) ? 3 : 0) << x << "," << y;
    // USER_FILL through setfillstyle takes the last user pattern in a new colour.
    pc::setfillstyle(pc::SOLID_FILL, 1);
    pc::setfillstyle(pc::USER_FILL, 2);
    pc::bar(0, 0, 7, 7);
    EXPECT_EQ(pixel(0, 0), 2);
    EXPECT_EQ(pixel(1, 0), 0);
}

TEST(FillTest, AnUnknownPatternIsRefusedAndReported) {
    test::GraphicsSession session;
    pc::setfillstyle(pc::HATCH_FILL, 4);
    EXPECT_EQ(pc::graphresult(), pc::grOk);
    for (int bad : {-1, 13, INT_MAX}) {
        pc::setfillstyle(bad, 7);
        EXPECT_EQ(pc::graphresult(), pc::grError) << bad;
        EXPECT_EQ(pc::graphresult(), pc::grOk) << "reading the result clears it";
        EXPECT_EQ(pc::getfillsettings().pattern, pc::HATCH_FILL);
        EXPECT_EQ(pc::getfillsettings().color, 4);
    }
    pc::setfillpattern(nullptr, 3);
    EXPECT_EQ(pc::graphresult(), pc::grError);
}

struct BarCase {
    const char* name;
    int left, top, right, bottom;
    int lit;  // pixels painted on the screen
};

TEST(FillTest, BarsClipAtEveryEdge) {
    const BarCase cases[] = {
        {"inside", 10, 10, 19, 14, 50},
        {"corners given the other way round", 19, 14, 10, 10, 50},
        {"one pixel", 7, 7, 7, 7, 1},
        {"past the left edge", -50, 0, 9, 9, 100},
        {"past the top edge", 0, -50, 9, 9, 100},
        {"past the right edge", 630, 0, 700, 9, 100},
        {"past the bottom edge", 0, 470, 9, 500, 100},
        {"the screen and one more on each side", 0, 0, 640, 480, 640 * 480},
        {"everything there is", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 640 * 480},
        {"wholly left", -20, 0, -1, 479, 0},
        {"wholly below", 0, 480, 639, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        test::GraphicsSession session;
        pc::setfillstyle(pc::SOLID_FILL, 12);
        pc::bar(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(count_colour(pixels(), 12, 0, 0, 639, 479), c.lit) << c.name;
    }
}

}  // namespace
