// Screenshots as new PNG files that never replace an earlier one, and the
// scripted backend's frames as pictures.
#include "platform/window/screenshot_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/window/frame_png.h"
#include "platform/video/pc_palette.h"
#include "tests/support/png_reading.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Indices 0 and 1 are the whole palette, so a pixel of 2 or more has no colour.
constexpr std::array<std::uint32_t, 2> kTwo = {0x000000, 0xFFFFFF};

// Reads the file in binary mode, so the bytes compare exactly. A file that cannot be opened gives
// an empty string, not an error.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Screenshot, TakesTheFirstFreeNameAndNeverOverwrites) {
    test::TempDir dir;
    const std::vector<std::uint8_t> pixels = {0, 1, 1, 0};
    const pc::IndexedImage image{2, 2, pixels, kTwo};
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the first screenshot looks for a name.
    std::ofstream(dir.path() / "fifteen-0002.png") << "an earlier file";

    const std::string d = dir.path().string();
    EXPECT_EQ(pc::win::write_new_png(image, d), d + "/fifteen-0001.png");
    // Number 2 is taken by the file made above, so the search goes from 1 on to 3.
    EXPECT_EQ(pc::win::write_new_png(image, d), d + "/fifteen-0003.png");
    // Numbering is separate for each prefix: the fifteen files do not move the tour number on.
    EXPECT_EQ(pc::win::write_new_png(image, d, "tour"), d + "/tour-0001.png");
    EXPECT_EQ(contents(dir.path() / "fifteen-0002.png"), "an earlier file");
    const auto back = test::read_png(d + "/fifteen-0003.png");
    ASSERT_TRUE(back);
    // Pixels run row by row: (1, 0) is the second entry, index 1, white, and (1, 1) is the fourth,
    // index 0, black.
    EXPECT_EQ(back->at(1, 0), 0xFFFFFFu);
    EXPECT_EQ(back->at(1, 1), 0x000000u);
}

TEST(Screenshot, FailureIsReportedAndLeavesNothingBehind) {
    test::TempDir dir;
    const std::vector<std::uint8_t> beyond = {0, 5, 0, 0};  // a colour the palette lacks
    EXPECT_THROW(pc::win::write_new_png({2, 2, beyond, kTwo}, dir.path().string()), std::runtime_error);
    // The failed write must not leave a partial file, which would also use up a name.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    const std::vector<std::uint8_t> pixels = {0, 1, 1, 0};
    // A directory that does not exist is an error for the caller.
    EXPECT_THROW(pc::win::write_new_png({2, 2, pixels, kTwo}, (dir.path() / "missing").string()),
                 std::runtime_error);
}

TEST(FramePng, ARecordedFrameIsDrawnWithThePcFontAndColours) {
    test::TempDir dir;
    test::Session session;
    session.run([] {
        // The attribute must be set before clrscr, which fills the screen with the current one.
        // That is why the cells with no text are expected in blue paper.
        pc::textattr(0x1E);  // yellow on blue
        pc::clrscr();
        pc::gotoxy(1, 1);
        pc::cprintf("\xDB");  // the full block, in the text colour
        pc::getch();
    });
    const auto& frames = session.backend().frames();
    // Stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(frames.empty());
    const std::string path = (dir.path() / "frame.png").string();
    ASSERT_EQ(pc::win::write_recorded_frame_png(frames.back(), path), "");
    const auto back = test::read_png(path);
    ASSERT_TRUE(back);
    // The picture is the unscaled screen, one picture pixel to a screen pixel, so the first cell
    // covers x 0 to 7 and y 0 to 15.
    EXPECT_EQ(back->width, 640);
    EXPECT_EQ(back->height, 400);
    EXPECT_EQ(back->at(0, 0), pc::kPalette[14]);   // the block's ink, top-left
    EXPECT_EQ(back->at(7, 15), pc::kPalette[14]);  // and bottom-right of its cell
    EXPECT_EQ(back->at(8, 0), pc::kPalette[1]);    // the next cell: blue paper
    EXPECT_EQ(back->at(639, 399), pc::kPalette[1]);
}

// The mouse driver, reset and shown, with its pointer put at (x, y).
void show_pointer_at(int x, int y) {
    pc::REGS r{};
    // The reset comes first because it hides the pointer and moves it, which would undo the two
    // later calls. AX is loaded again before each call since the same registers take the results,
    // and the reset returns its status in AX.
    r.x.ax = 0x00;
    pc::int86(0x33, &r, &r);
    r.x.ax = 0x01;
    pc::int86(0x33, &r, &r);
    r.x.ax = 0x04;
    r.x.cx = static_cast<std::uint16_t>(x);
    r.x.dx = static_cast<std::uint16_t>(y);
    pc::int86(0x33, &r, &r);
}

TEST(FramePng, AGraphicsFrameIsWrittenAt640x480WithItsPointer) {
    test::TempDir dir;
    test::Session session;
    // Set before run, so that the driver is there when the script resets it.
    session.backend().set_has_mouse(true);
    session.run([] {
        pc::initgraph(nullptr, nullptr, "");
        pc::setfillstyle(pc::SOLID_FILL, 1);
        // Both corners are included, so this fills all 640x480 pixels.
        pc::bar(0, 0, 639, 479);
        // Marks the last pixel, so a picture that was cut short or shifted would fail the check of
        // 639,479.
        pc::putpixel(639, 479, 14);
        show_pointer_at(100, 200);
        pc::getch();
    });
    const auto& frames = session.backend().frames();
    ASSERT_FALSE(frames.empty());
    // Pixels are present in a graphics frame. Without this check a frame recorded in text mode
    // could reach the later comparisons.
    ASSERT_TRUE(frames.back().pixels);
    const std::string path = (dir.path() / "graphics.png").string();
    ASSERT_EQ(pc::win::write_recorded_frame_png(frames.back(), path), "");
    const auto back = test::read_png(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 640);
    EXPECT_EQ(back->height, 480);
    EXPECT_EQ(back->at(0, 0), pc::kPalette[1]);
    EXPECT_EQ(back->at(639, 479), pc::kPalette[14]);
    EXPECT_EQ(back->at(100, 200), pc::kPalette[0]);   // the arrow's edge at its tip
    // One right of the tip and three below it, where the arrow is already wide enough to have an
    // inside.
    EXPECT_EQ(back->at(101, 203), pc::kPalette[15]);  // its white inside
}

TEST(FramePng, ATextFrameShowsThePointersCellInverted) {
    test::TempDir dir;
    test::Session session;
    session.backend().set_has_mouse(true);
    session.run([] {
        pc::clrscr();
        // Turns the text cursor off, so the inverted cell can come from the pointer alone.
        pc::_setcursortype(0);
        show_pointer_at(3 * 8, 2 * 8);  // driver units: 8 a cell
        pc::getch();
    });
    const auto& frames = session.backend().frames();
    ASSERT_FALSE(frames.empty());
    const std::string path = (dir.path() / "text.png").string();
    ASSERT_EQ(pc::win::write_recorded_frame_png(frames.back(), path), "");
    const auto inverted = test::read_png(path);
    ASSERT_TRUE(inverted);
    // The driver position 24,16 is column 3, row 2. Cells are 16 pixels high in the picture, so
    // the cell's top is at 2*16 = 32, not at the driver's 16.
    EXPECT_EQ(inverted->at(24, 32), pc::kPalette[7]);  // 07h ^ 77h: grey paper
    // The last pixel of column 2 keeps its black paper, which shows that the inversion stops at
    // the cell's edge.
    EXPECT_EQ(inverted->at(23, 32), pc::kPalette[0]);
}

}  // namespace
