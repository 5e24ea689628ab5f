#include "platform/terminal/text_colours.h"

#include <gtest/gtest.h>

namespace {

using pc::ColourDepth;

TEST(TextColours, PcColoursInAnsiOrder) {
    // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, then bright.
    // ANSI: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc_colour = 0; pc_colour < 16; ++pc_colour)
        EXPECT_EQ(pc::ansi_colour(pc_colour), expected[pc_colour]) << "PC colour " << pc_colour;
}

TEST(TextColours, DepthFromTheTerminalsColourCount) {
    EXPECT_EQ(pc::colour_depth_for(0), ColourDepth::Mono);
    EXPECT_EQ(pc::colour_depth_for(2), ColourDepth::Mono);
    EXPECT_EQ(pc::colour_depth_for(8), ColourDepth::Eight);
    EXPECT_EQ(pc::colour_depth_for(16), ColourDepth::Sixteen);
    EXPECT_EQ(pc::colour_depth_for(256), ColourDepth::Sixteen);
}

struct StyleCase {
    std::uint8_t attr;
    ColourDepth depth;
    int fg, bg;
    bool bold, blink, reverse, invisible;
};

TEST(TextColours, AttributeBytes) {
    const StyleCase cases[] = {
        // light grey on black, the default
        {0x07, ColourDepth::Sixteen, 7, 0, false, false, false, false},
        // yellow on green: bright colours themselves on 16 colours, bold on 8
        {0x2E, ColourDepth::Sixteen, 11, 2, false, false, false, false},
        {0x2E, ColourDepth::Eight, 3, 2, true, false, false, false},
        // white on blue, blinking (bit 7 is blink, not a bright background)
        {0x9F, ColourDepth::Sixteen, 15, 4, false, true, false, false},
        {0x9F, ColourDepth::Eight, 7, 4, true, true, false, false},
        // red on brown
        {0x64, ColourDepth::Sixteen, 1, 3, false, false, false, false},
        // dark grey on black stays visible
        {0x08, ColourDepth::Sixteen, 8, 0, false, false, false, false},
        {0x08, ColourDepth::Eight, 0, 0, true, false, false, false},
        // blue on blue cannot be seen, blinking or not
        {0x91, ColourDepth::Sixteen, 4, 4, false, false, false, true},
        // no colours: bright as bold, a coloured background as reverse video
        {0x1F, ColourDepth::Mono, -1, -1, true, false, true, false},
        {0x07, ColourDepth::Mono, -1, -1, false, false, false, false},
        {0x70, ColourDepth::Mono, -1, -1, false, false, true, false},
    };
    for (const StyleCase& c : cases) {
        const pc::TextStyle s = pc::text_style(c.attr, c.depth);
        SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int(c.attr) << " depth "
                                        << static_cast<int>(c.depth));
        EXPECT_EQ(s.fg, c.fg);
        EXPECT_EQ(s.bg, c.bg);
        EXPECT_EQ(s.bold, c.bold);
        EXPECT_EQ(s.blink, c.blink);
        EXPECT_EQ(s.reverse, c.reverse);
        EXPECT_EQ(s.invisible, c.invisible);
    }
}

TEST(TextColours, EveryAttributeGivesColoursTheTerminalHas) {
    for (int attr = 0; attr < 256; ++attr) {
        const auto a = static_cast<std::uint8_t>(attr);
        const pc::TextStyle sixteen = pc::text_style(a, ColourDepth::Sixteen);
        EXPECT_TRUE(sixteen.fg >= 0 && sixteen.fg < 16 && sixteen.bg >= 0 && sixteen.bg < 8) << attr;
        EXPECT_FALSE(sixteen.bold) << attr;
        const pc::TextStyle eight = pc::text_style(a, ColourDepth::Eight);
        EXPECT_TRUE(eight.fg >= 0 && eight.fg < 8 && eight.bg >= 0 && eight.bg < 8) << attr;
        EXPECT_EQ(eight.bold, (attr & 0x08) != 0) << attr;
    }
}

}  // namespace
