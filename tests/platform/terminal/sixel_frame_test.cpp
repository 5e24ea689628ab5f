// The graphics screen as sixel graphics, and telling whether a terminal
// shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/terminal/sixel_frame.h"

namespace {

// Decodes a sixel sequence into colour indices (the register numbers it
// uses) and its palette, enough to check what an encoder wrote.
struct Decoded {
    int width = 0, height = 0;
    std::vector<int> pixels;          // -1 where nothing was painted
    std::map<int, std::string> rgb;   // register -> "r;g;b" in per cent
};

Decoded decode(const std::string& s, int width, int height) {
    Decoded d;
    d.width = width;
    d.height = height;
    d.pixels.assign(static_cast<std::size_t>(width * height), -1);
    std::size_t i = s.find('q');
    EXPECT_NE(i, std::string::npos);
    ++i;
    auto number = [&](int& out) {
        out = 0;
        while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) out = out * 10 + (s[i++] - '0');
    };
    int x = 0, band = 0, colour = 0;
    while (i < s.size() && s[i] != '\x1b') {
        const char c = s[i];
        if (c == '"') {  // raster attributes: skip them
            ++i;
            while (i < s.size() && (isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) ++i;
        } else if (c == '#') {
            ++i;
            number(colour);
            if (i < s.size() && s[i] == ';') {  // a colour definition
                int type, r, g, b;
                ++i;
                number(type);
                ++i;
                number(r);
                ++i;
                number(g);
                ++i;
                number(b);
                d.rgb[colour] = std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b);
            }
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int repeat = 1;
            if (c == '!') {
                ++i;
                number(repeat);
            }
            const int bits = s[i++] - '?';
            for (int k = 0; k < repeat; ++k, ++x)
                for (int b = 0; b < 6; ++b) {
                    const int y = band * 6 + b;
                    if ((bits >> b) & 1 && x < width && y < height) d.pixels[static_cast<std::size_t>(y * width + x)] = colour;
                }
        } else {
            ++i;
        }
    }
    return d;
}

// 16 x 6: column x in colour x.
std::vector<std::uint8_t> every_colour_columns() {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

struct Case {
    const char* name;
    int width, height;
    std::vector<std::uint8_t> pixels;
};

TEST(SixelFrameTest, EncodesSmallPicturesInThePcColours) {
    const Case cases[] = {
        {"one column", 1, 6, {4, 4, 1, 0, 15, 4}},
        {"a column of every colour", 16, 6, every_colour_columns()},
        {"two bands of sixels", 3, 10, {1, 1, 1, 2, 2, 2, 1, 2, 1, 2, 1, 2, 6, 6, 6, 6, 6, 6,
                                       1, 1, 1, 14, 0, 14, 7, 7, 7, 15, 15, 15}},
        {"a long run", 40, 6, std::vector<std::uint8_t>(240, 9)},
        {"fewer than six rows", 4, 2, {3, 3, 12, 0, 0, 5, 5, 5}},
        {"runs broken by every colour", 20, 7, [] {
             std::vector<std::uint8_t> p(140, 8);
             for (int i = 0; i < 140; i += 3) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 16);
             return p;
         }()},
    };
    const std::map<int, std::string> pc_percent = {
        {0, "0;0;0"}, {1, "0;0;67"}, {2, "0;67;0"}, {4, "67;0;0"}, {6, "67;33;0"}, {7, "67;67;67"},
        {9, "33;33;100"}, {14, "100;100;33"}, {15, "100;100;100"}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.pixels.size(), static_cast<std::size_t>(c.width * c.height)) << c.name;
        const std::string s = pc::sixel_frame(c.pixels.data(), c.width, c.height);
        ASSERT_FALSE(s.empty()) << c.name;
        // A device control string that ends with the string terminator.
        EXPECT_TRUE(s.rfind("\x1bP", 0) == 0 || s.rfind("\x90", 0) == 0) << c.name;
        EXPECT_TRUE(s.size() >= 2 && (s.substr(s.size() - 2) == "\x1b\\" || s.back() == '\x9c')) << c.name;
        const Decoded d = decode(s, c.width, c.height);
        for (int p = 0; p < c.width * c.height; ++p) {
            const int reg = d.pixels[static_cast<std::size_t>(p)];
            ASSERT_GE(reg, 0) << c.name << ": pixel " << p << " not painted";
            ASSERT_TRUE(d.rgb.count(reg)) << c.name << ": register " << reg << " never defined";
            const int want = c.pixels[static_cast<std::size_t>(p)];
            if (pc_percent.count(want)) {
                EXPECT_EQ(d.rgb.at(reg), pc_percent.at(want)) << c.name << ": pixel " << p;
            }
        }
        // Pixels of one colour share a register; pixels of two colours do not.
        for (int p = 0; p < c.width * c.height; ++p)
            for (int q = 0; q < c.width * c.height; ++q)
                ASSERT_EQ(d.pixels[static_cast<std::size_t>(p)] == d.pixels[static_cast<std::size_t>(q)],
                          c.pixels[static_cast<std::size_t>(p)] == c.pixels[static_cast<std::size_t>(q)])
                    << c.name << ": pixels " << p << " and " << q;
    }
    // Indices above 15 are their low four bits.
    const std::vector<std::uint8_t> high = {0x1F, 0x21, 0xF4, 0x10, 0x1F, 0x21}, low = {15, 1, 4, 0, 15, 1};
    EXPECT_EQ(pc::sixel_frame(high.data(), 1, 6), pc::sixel_frame(low.data(), 1, 6));
    EXPECT_TRUE(pc::sixel_frame(nullptr, 4, 4).empty());
    const std::uint8_t one = 1;
    EXPECT_TRUE(pc::sixel_frame(&one, 0, 1).empty());
}

TEST(SixelSupportTest, FourAmongTheAttributesMeansSixel) {
    const struct {
        const char* reply;
        bool sixel;
    } cases[] = {
        {"\x1b[?62;4;6c", true},          // VT240-class with sixel (xterm -ti vt340)
        {"\x1b[?63;1;2;4;6;9;15;22c", true},
        {"\x1b[?64;4c", true},
        {"\x1b[?1;2c", false},            // VT100 with advanced video (xterm's default)
        {"\x1b[?62;1;6;9;15;22c", false},
        {"\x1b[?4;6c", false},            // a 4 in the first place names the class
        {"\x1b[?62;14;44c", false},       // 14 and 44 are not 4
        {"\x1b[?65;41c", false},
        {"", false},
        {"garbage", false},
        {"\x1b[?62;", false},             // cut short
        {"junk\x1b[?62;4c", true},        // input that arrived before the reply
    };
    for (const auto& c : cases) EXPECT_EQ(pc::device_attributes_offer_sixel(c.reply), c.sixel) << c.reply + 1;
}

TEST(SixelFramesTest, PicturesMadeAgainOnlyWhereRowsChangedAreTheWholePicturesByteForByte) {
    // A screen changed a rectangle at a time (inside a band, across bands,
    // the last short band), a step with nothing changed, a change of size
    // and a forgotten picture: every picture is the one made whole.
    pc::SixelFrames frames;
    int width = 64, height = 40;  // 40 rows: six bands and a short one of four
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 1);
    unsigned seed = 99;
    auto next = [&](int below) { return static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % below; };
    for (int step = 0; step < 60; ++step) {
        int first = 1, last = 0;  // none changed
        if (step == 30) {
            width = 50;
            height = 13;
            pixels.assign(static_cast<std::size_t>(width * height), 3);
        } else if (step == 45) {
            frames.forget();
        } else if (step % 7 != 3) {
            const int y0 = next(height), y1 = std::min(height - 1, y0 + next(9));
            const int x0 = next(width), x1 = std::min(width - 1, x0 + next(20));
            const int colour = next(16);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(colour);
            first = y0;
            last = y1;
        }
        ASSERT_EQ(frames.frame(pixels.data(), width, height, first, last), pc::sixel_frame(pixels.data(), width, height))
            << "step " << step;
    }
    EXPECT_TRUE(frames.frame(nullptr, 4, 4, 0, 3).empty());
}

}  // namespace
