// Reading the font files: Hershey .jhf records and PSF1 bitmap fonts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/hershey_font.h"
#include "platform/graphics/psf_font.h"

namespace {

TEST(HersheyReaderTest, ReadsExtentsStrokesAndPenLifts) {
    // A space (extents only), a glyph of two strokes, and a glyph whose data
    // wraps onto a second line.
    const std::string text =
        "  501  1JZ\n"
        "  502  6MWRFRT RRYQZ\r\n"
        "  503  5H\\LFLJ\n"
        "PJPF\n";
    const auto font = pc::parse_jhf(text);
    ASSERT_TRUE(font);
    ASSERT_EQ(font->glyphs.size(), 3u);
    const pc::HersheyGlyph* space = font->glyph(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->left, -8);
    EXPECT_EQ(space->right, 8);
    EXPECT_TRUE(space->strokes.empty());
    const pc::HersheyGlyph* bang = font->glyph('!');
    ASSERT_NE(bang, nullptr);
    EXPECT_EQ(bang->left, -5);
    EXPECT_EQ(bang->right, 5);
    ASSERT_EQ(bang->strokes.size(), 2u);
    ASSERT_EQ(bang->strokes[0].size(), 2u);
    EXPECT_EQ(bang->strokes[0][0].x, 0);
    EXPECT_EQ(bang->strokes[0][0].y, -12);
    EXPECT_EQ(bang->strokes[0][1].y, 2);
    ASSERT_EQ(bang->strokes[1].size(), 2u);
    EXPECT_EQ(bang->strokes[1][1].x, -1);
    EXPECT_EQ(bang->strokes[1][1].y, 8);
    const pc::HersheyGlyph* quote = font->glyph('"');
    ASSERT_NE(quote, nullptr);
    ASSERT_EQ(quote->strokes.size(), 1u);
    EXPECT_EQ(quote->strokes[0].size(), 4u);
    EXPECT_EQ(quote->strokes[0][3].x, -2);
    EXPECT_EQ(font->glyph('#'), nullptr);
    EXPECT_EQ(font->glyph('\n'), nullptr);
}

TEST(HersheyReaderTest, ReadsAFontFileWithAWrappedRecord) {
    const auto font = pc::load_jhf(FIXTURES_DIR "/hershey_sample.jhf");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->glyphs.size(), 5u);
    EXPECT_EQ(font->glyph('%'), nullptr);
    const pc::HersheyGlyph* dollar = font->glyph('$');  // its record runs on the next line
    ASSERT_NE(dollar, nullptr);
    EXPECT_EQ(dollar->right - dollar->left, 20);
    std::vector<std::size_t> points;
    for (const auto& stroke : dollar->strokes) points.push_back(stroke.size());
    EXPECT_EQ(points, (std::vector<std::size_t>{2, 10, 10}));
    EXPECT_EQ(dollar->strokes[2].back().x, 'L' - 'R');
    EXPECT_EQ(dollar->strokes[2].back().y, '[' - 'R');
}

TEST(HersheyReaderTest, RefusesWhatIsNotAFont) {
    const char* bad[] = {
        "",
        "\n\n",
        "hello world\n",
        "  501 99JZ\n",      // more pairs announced than there are
        "  501  0\n",        // no extents pair
        "  5x1  1JZ\n",      // not a number
        // Coordinates that are no printable characters: a damaged record,
        // not points far off the glyph (and signed or not by the compiler).
        "  501  2JZ\x01R\n",
        "  501  2JZR\x7F\n",
        "  501  2JZ\xC8R\n",
        "  501  2\tZRR\n",
        "  501  2JZRR\n  502  2JZ\x1BR\n",  // one damaged record spoils the font
    };
    for (const char* text : bad) EXPECT_FALSE(pc::parse_jhf(text)) << text;
    // The printable extremes are coordinates like any other.
    const auto edges = pc::parse_jhf("  501  3 ~ R~ \n");
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->glyphs[0].left, ' ' - 'R');
    EXPECT_EQ(edges->glyphs[0].right, '~' - 'R');
    ASSERT_EQ(edges->glyphs[0].strokes.size(), 1u);
    EXPECT_EQ(edges->glyphs[0].strokes[0][0].x, '~' - 'R');
    EXPECT_EQ(edges->glyphs[0].strokes[0][0].y, ' ' - 'R');
    EXPECT_FALSE(pc::load_jhf("/nonexistent/font.jhf"));
}

TEST(PsfReaderTest, ReadsGlyphRowsByCharacterCode) {
    std::vector<std::uint8_t> bytes = {0x36, 0x04, 0x00, 2};
    for (int g = 0; g < 256; ++g) {
        bytes.push_back(static_cast<std::uint8_t>(g));
        bytes.push_back(static_cast<std::uint8_t>(255 - g));
    }
    const auto font = pc::parse_psf1(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height, 2);
    EXPECT_EQ(font->glyph('A')[0], 'A');
    EXPECT_EQ(font->glyph('A')[1], 255 - 'A');
    EXPECT_EQ(font->glyph(255)[0], 255);
    bytes.pop_back();
    EXPECT_FALSE(pc::parse_psf1(bytes)) << "cut short";
    EXPECT_FALSE(pc::parse_psf1(std::vector<std::uint8_t>{0x72, 0xb5, 0x4a, 0x86})) << "not PSF1";
    EXPECT_FALSE(pc::parse_psf1(std::vector<std::uint8_t>{0x36, 0x04, 0x00, 0x00})) << "no rows";
    EXPECT_FALSE(pc::load_psf("/nonexistent/font.psf.gz"));
}

}  // namespace
