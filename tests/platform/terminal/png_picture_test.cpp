// The graphics screen as PNG in kitty's graphics protocol and in iTerm2's
// inline images, checked byte by byte against the protocols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/graphics_size.h"
#include "platform/terminal/png_picture.h"

namespace {

using pc::terminal::base64;

// Decodes independently of base64(), so the tests compare a payload with the PNG itself. Each
// character adds six bits and a byte goes out once eight are held: "Zg" gives 25 << 6 | 32 = 1632
// with 12 bits, and 1632 >> 4 = 102 is 'f'.
std::string unbase64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0, value = 0;
    for (char c : text) {
        // Padding ends the decoding, so padding in the middle of joined chunks would shorten the
        // result and fail the comparison with the PNG.
        if (c == '=') break;
        const std::size_t d = digits.find(c);
        EXPECT_NE(d, std::string::npos) << "not base64: " << c;
        value = value << 6 | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

TEST(PngPictureTest, Base64AsTheStandardSpellsIt) {
    struct Case {
        std::string in, out;
    };
    // The last case gives its length because a plain literal would end at the zero byte; its bits
    // split into 63, 63, 56, 0, which covers the digit '/'.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}, Case{std::string("\xFF\xFE\x00", 3), "//4A"}})
        EXPECT_EQ(base64(c.in), c.out) << c.in;
}

std::string screen_png() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pc::kGraphicsWidth) * pc::kGraphicsHeight);
    // Noise that compresses badly, so the picture takes several chunks.
    unsigned seed = 12345;
    for (std::uint8_t& p : pixels) {
        seed = seed * 1103515245 + 12345;
        // Bits 16 to 19 give a colour from 0 to 15; the lowest bits of such a generator repeat
        // after very few steps and would compress well. The fixed seed makes each call return the
        // same picture.
        p = static_cast<std::uint8_t>((seed >> 16) & 15);
    }
    return pc::terminal::png_of(pixels.data(), pc::kGraphicsWidth, pc::kGraphicsHeight);
}

TEST(PngPictureTest, ThePictureIsAnIndexedPng) {
    const std::string png = screen_png();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_NE(png.find("PLTE"), std::string::npos) << "palette colours";
    EXPECT_EQ(pc::terminal::png_of(nullptr, 640, 480), "");
}

TEST(PngPictureTest, KittyChunksOfAtMost4096WithTheKeysFirst) {
    const std::string png = screen_png();
    const std::string out = pc::terminal::kitty_picture(png, 66, 25);
    std::vector<std::string> chunks;  // the APC commands' contents
    for (std::size_t at = 0; at < out.size();) {
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << "an APC graphics command at " << at;
        const std::size_t end = out.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        // The three bytes of the introducer are left out here, and the two of the terminator are
        // stepped over below, so the next command must start exactly there.
        chunks.push_back(out.substr(at + 3, end - at - 3));
        at = end + 2;
    }
    // At least three chunks, so that a first, a middle and a last one are all checked.
    ASSERT_GT(chunks.size(), 2u);
    std::string payload;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::size_t semi = chunks[i].find(';');
        ASSERT_NE(semi, std::string::npos);
        const std::string keys = chunks[i].substr(0, semi), data = chunks[i].substr(semi + 1);
        EXPECT_LE(data.size(), 4096u);
        if (i + 1 < chunks.size()) {
            EXPECT_EQ(data.size() % 4, 0u) << "a chunk but the last holds whole base64 quads";
        }
        const bool last = i + 1 == chunks.size();
        EXPECT_NE(keys.find(last ? "m=0" : "m=1"), std::string::npos) << i << ": " << keys;
        EXPECT_NE(keys.find("q=2"), std::string::npos) << "no replies: " << keys;
        if (i == 0) {
            // Transmit and show a PNG directly as image 1, placement 1, over
            // 66 x 25 cells, the cursor left where it is.
            for (const char* key : {"a=T", "f=100", "t=d", "i=1", "p=1", "C=1", "c=66", "r=25"})
                EXPECT_NE(("," + keys + ",").find("," + std::string(key) + ","), std::string::npos) << key << " in " << keys;
        } else {
            EXPECT_EQ(keys.find("a="), std::string::npos) << "only the first command carries the keys";
        }
        payload += data;
    }
    EXPECT_EQ(unbase64(payload), png);
    EXPECT_EQ(pc::terminal::kitty_remove(), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\");
}

TEST(PngPictureTest, ItermOneInlineFileOfTheGivenCells) {
    const std::string png = screen_png();
    const std::string out = pc::terminal::iterm_picture(png, 40, 15);
    // The size announced is that of the PNG's bytes, not of the longer base64 text.
    const std::string head = "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
                             ";width=40;height=15;preserveAspectRatio=1;doNotMoveCursor=1:";
    ASSERT_EQ(out.substr(0, head.size()), head);
    ASSERT_EQ(out.back(), '\a');
    // The 1 taken off is the closing BEL.
    EXPECT_EQ(unbase64(out.substr(head.size(), out.size() - head.size() - 1)), png);
}

}  // namespace
