// The PC font: the PSF1 and unifont.hex readers, the check that every glyph
// 01h-FEh is there, the fallback from one font file to the next, and the
// fonts this system actually has.
#include "platform/window/pc_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using pc::win::FontFile;
using pc::win::FontFormat;
using pc::win::Glyph;
using pc::win::PcFont;

// A PSF1 font whose glyph for code c has every line equal to c (so code 0
// and 20h are blank, every other code has ink), count glyphs of height lines.
std::vector<std::uint8_t> psf1(int count = 256, int height = 16) {
    std::vector<std::uint8_t> bytes = {0x36, 0x04, static_cast<std::uint8_t>(count == 512 ? 1 : 0),
                                       static_cast<std::uint8_t>(height)};
    for (int c = 0; c < count; ++c)
        for (int line = 0; line < height; ++line)
            bytes.push_back(static_cast<std::uint8_t>(c == 0x20 ? 0 : c & 0xFF));
    return bytes;
}

TEST(PcFont, Psf1GlyphIndexIsTheCodePage437Code) {
    for (int count : {256, 512}) {
        const PcFont font = pc::win::parse_psf1(psf1(count));
        EXPECT_EQ(font.glyphs[0xC4][0], 0xC4) << count;
        EXPECT_EQ(font.glyphs[0xFE][15], 0xFE) << count;
        EXPECT_TRUE(pc::win::missing_glyphs(font).empty()) << count;
    }
}

TEST(PcFont, Psf1ThatCannotBeAPcFontIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> cut = psf1();
    cut.resize(cut.size() - 1);
    std::vector<std::uint8_t> psf2 = psf1();
    psf2[0] = 0x72;
    const Case cases[] = {
        {"empty", {}, "not a PSF1 font"},
        {"PSF2 magic", psf2, "not a PSF1 font"},
        {"8x8 glyphs", psf1(256, 8), "8 lines high, not 16"},
        {"cut short", cut, "cut short"},
        {"header only", {0x36, 0x04, 0x00, 0x10}, "cut short"},
    };
    for (const Case& c : cases) {
        try {
            pc::win::parse_psf1(c.bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(PcFont, UnifontHexGivesEachCodeTheGlyphOfItsUnicodeCharacter) {
    const std::string text =
        "0041:00000000183C66C3C3FFC3C3C3C30000\n"  // A
        "2500:000000000000000000FF000000000000\r\n"  // box drawing horizontal: code C4h (CRLF line)
        "263A:00003C4281A581BD9981423C00000000\n"   // the smiling face: code 01h
        "0020:00000000000000000000000000000000\n"
        "2588:" + std::string(64, 'F') + "\n"     // 16 wide: no use for an 8-wide font
        "zz:0000\n"                                // not a code
        "2591:00112233445566778899AABBCCDDEEFG\n";  // not hex
    const PcFont font = pc::win::parse_unifont_hex(text);
    EXPECT_EQ(font.glyphs['A'][4], 0x18);
    EXPECT_EQ(font.glyphs[0xC4][9], 0xFF);
    EXPECT_EQ(font.glyphs[0x01][2], 0x3C);
    EXPECT_EQ(font.glyphs[0xDB], Glyph{});  // the 16-wide full block was not taken
    EXPECT_EQ(font.glyphs[0xB0], Glyph{});  // nor the malformed light shade
    const std::vector<int> missing = pc::win::missing_glyphs(font);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 0x20), 0);  // the space is meant to be blank
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 0xDB), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 'A'), 0);
}

TEST(PcFont, MissingGlyphsNamesEveryInklessCodeFrom01hToFEh) {
    PcFont font = pc::win::parse_psf1(psf1());
    font.glyphs[0x01] = {};
    font.glyphs[0xB3] = {};
    font.glyphs[0xFE] = {};
    font.glyphs[0x00] = {};  // outside the checked range
    font.glyphs[0xFF] = {};
    EXPECT_EQ(pc::win::missing_glyphs(font), (std::vector<int>{0x01, 0xB3, 0xFE}));
}

class FontFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes, bool gzip) {
        const std::string path = (dir_.path() / name).string();
        if (gzip) {
            gzFile out = gzopen(path.c_str(), "wb");
            gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
            gzclose(out);
        } else {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        }
        return path;
    }
    test::TempDir dir_;
};

TEST_F(FontFiles, ReadsCompressedAndPlainFilesAlike) {
    const std::vector<std::uint8_t> bytes = psf1();
    EXPECT_EQ(pc::win::read_maybe_gzipped(write("f.psf.gz", bytes, true)), bytes);
    EXPECT_EQ(pc::win::read_maybe_gzipped(write("f.psf", bytes, false)), bytes);
    EXPECT_THROW(pc::win::read_maybe_gzipped((dir_.path() / "none").string()), std::runtime_error);
}

TEST_F(FontFiles, FallsBackToTheNextFileWhenOneIsMissingBrokenOrIncomplete) {
    std::vector<std::uint8_t> incomplete = psf1();
    for (int line = 0; line < 16; ++line) incomplete[4 + 0xDB * 16 + line] = 0;
    const std::string absent = (dir_.path() / "absent.psf.gz").string();
    const std::string broken = write("broken.psf", {1, 2, 3}, false);
    const std::string holes = write("holes.psf.gz", incomplete, true);
    const std::string good = write("good.psf.gz", psf1(), true);

    const PcFont font = pc::win::load_pc_font(
        {{FontFormat::Psf1, absent}, {FontFormat::Psf1, broken}, {FontFormat::Psf1, holes}, {FontFormat::Psf1, good}});
    EXPECT_EQ(font.source, good);

    try {
        pc::win::load_pc_font({{FontFormat::Psf1, absent}, {FontFormat::Psf1, holes}});
        ADD_FAILURE() << "a font with a glyph missing was accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(absent), std::string::npos) << message;
        EXPECT_NE(message.find("1 glyphs missing: DBh"), std::string::npos) << message;
    }
}

// The fonts the window reads on this system (packages console-data and
// unifont): each must hold every glyph, box drawing and the symbols of
// 01h-1Fh included.
TEST(PcFont, BothSystemFontsHaveEveryGlyph) {
    for (const FontFile& file : pc::win::default_font_files()) {
        const PcFont font = pc::win::load_pc_font({file});
        EXPECT_EQ(font.source, file.path);
        // Box drawing: the horizontal line C4h crosses the whole cell; the
        // vertical B3h has ink in every line.
        int c4_lines = 0;
        for (std::uint8_t line : font.glyphs[0xC4]) c4_lines += line == 0xFF;
        EXPECT_GE(c4_lines, 1) << file.path;
        for (std::uint8_t line : font.glyphs[0xB3]) EXPECT_NE(line, 0) << file.path;
        // The full block DBh is solid.
        for (std::uint8_t line : font.glyphs[0xDB]) EXPECT_EQ(line, 0xFF) << file.path;
    }
}

}  // namespace
