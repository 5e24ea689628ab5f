// The game in a real window on an X server of its own (Xvfb): started as a
// player starts it, played with real key presses, looked at in screenshots,
// and closed as a window manager closes it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>

#include "platform/window/pc_font.h"
#include "platform/video/pc_palette.h"
#include "platform/window/screen_fit.h"
#include "tests/platform/window/x_server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using pc::kPalette;
using test::RgbPicture;

constexpr std::uint32_t kBlack = kPalette[0], kGreen = kPalette[2], kRed = kPalette[4], kGrey = kPalette[7],
                        kYellow = kPalette[14];

const pc::win::PcFont& font() {
    static const pc::win::PcFont f = pc::win::load_pc_font();
    return f;
}

// Whether the picture of the text screen (filling the picture at a whole
// scale, or letterboxed in it) shows ch at (row, col) in ink on paper.
::testing::AssertionResult shows(const RgbPicture& p, int row, int col, std::uint8_t ch, std::uint32_t ink,
                                 std::uint32_t paper) {
    const pc::win::Rect place = pc::win::fit_screen({640, 400}, {p.width, p.height});
    const int scale = place.w / 640;
    if (scale < 1) return ::testing::AssertionFailure() << "picture too small: " << p.width << "x" << p.height;
    const pc::win::Glyph& glyph = font().glyphs[ch];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t want = (glyph[y] & (0x80 >> x)) ? ink : paper;
            const int px = place.x + (col * 8 + x) * scale + scale / 2, py = place.y + (row * 16 + y) * scale + scale / 2;
            if (p.at(px, py) != want)
                return ::testing::AssertionFailure() << "cell " << row << "," << col << " pixel " << x << "," << y
                                                     << " is " << std::hex << p.at(px, py) << ", not " << want;
        }
    return ::testing::AssertionSuccess();
}

class RealWindow : public test::XServerTest {
protected:
    std::unique_ptr<test::XProgram> start(const std::vector<std::string>& args) {
        return std::make_unique<test::XProgram>(*server_, FIFTEEN_BINARY, args, dir_.path().string());
    }

    test::TempDir dir_;
};

TEST_F(RealWindow, PlaysAMoveShowsTheRefusalAndEndsWhenClosed) {
    auto game = start({"--window"});
    const unsigned long window = game->wait_for_window("fifteen", test::within(10s));
    ASSERT_NE(window, 0u) << "no window appeared";

    // A key ends the start screen (kept until the bar has filled); the board follows.
    ASSERT_TRUE(game->keys(window, {"space"}));
    const auto board = game->screenshot_until(
        window, [](const RgbPicture& p) { return shows(p, 0, 0, '0', kYellow, kGreen); }, test::within(10s));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->width, 1280);  // twice the screen on a 1920x1080 desktop
    EXPECT_EQ(board->height, 800);
    EXPECT_TRUE(shows(*board, 0, 0, '0', kYellow, kGreen)) << "the move counter";
    for (auto [row, col] : {std::pair{0, 40}, {24, 40}, {12, 0}, {12, 79}})
        EXPECT_TRUE(shows(*board, row, col, ' ', kGreen, kGreen)) << "the green frame at " << row << "," << col;
    EXPECT_TRUE(shows(*board, 7, 24, '1', kGrey, kBlack)) << "tile 1";
    EXPECT_TRUE(shows(*board, 7, 40, '1', kGrey, kBlack)) << "tile 15";
    EXPECT_TRUE(shows(*board, 7, 41, '5', kGrey, kBlack)) << "tile 15";
    EXPECT_TRUE(shows(*board, 11, 48, '1', kGrey, kBlack)) << "tile 13 above the blank";

    // A refused key shows the red marker for 300 ms: Print Screen, pressed
    // right after it, saves the screen while the marker is up.
    ASSERT_TRUE(game->keys(window, {"x", "Print"}));
    const auto line = game->next_error_line(test::within(5s));
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "fifteen: screenshot ./fifteen-0001.png");
    const auto shot = test::read_png((dir_.path() / "fifteen-0001.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 400);
    EXPECT_TRUE(shows(*shot, 19, 47, 'X', kRed, kBlack)) << "the refusal marker";

    // Down slides tile 13 into the blank below it; the counter shows 1.
    ASSERT_TRUE(game->keys(window, {"Down"}));
    const auto moved = game->screenshot_until(
        window, [](const RgbPicture& p) { return shows(p, 0, 0, '1', kYellow, kGreen); }, test::within(5s));
    ASSERT_TRUE(moved);
    EXPECT_TRUE(shows(*moved, 0, 0, '1', kYellow, kGreen)) << "the move counter after a move";
    EXPECT_TRUE(shows(*moved, 13, 48, '1', kGrey, kBlack)) << "tile 13 moved down";
    EXPECT_TRUE(shows(*moved, 13, 49, '3', kGrey, kBlack)) << "tile 13 moved down";
    EXPECT_TRUE(shows(*moved, 11, 48, ' ', kGrey, kBlack)) << "the blank where 13 was";
    EXPECT_FALSE(shows(*moved, 19, 47, 'X', kRed, kBlack)) << "the marker is gone";

    // Alt+Enter is the window's own key (full screen, which needs a window
    // manager): the game never sees it, so it refuses nothing.
    ASSERT_TRUE(game->keys(window, {"alt+Return", "Print"}));
    ASSERT_EQ(game->next_error_line(test::within(5s)), "fifteen: screenshot ./fifteen-0002.png");
    const auto after_alt_enter = test::read_png((dir_.path() / "fifteen-0002.png").string());
    ASSERT_TRUE(after_alt_enter);
    EXPECT_TRUE(shows(*after_alt_enter, 19, 47, ' ', kGrey, kBlack)) << "no refusal marker";
    EXPECT_TRUE(shows(*after_alt_enter, 0, 0, '1', kYellow, kGreen)) << "still one move";
    ASSERT_TRUE(game->keys(window, {"alt+Return"}));

    ASSERT_TRUE(game->close(window));
    EXPECT_EQ(game->wait_exit(test::within(10s)), 129) << "closing the window ends the game as a hang-up does";
}

// The X server killed under the game: it says so and ends as a hang-up ends
// it (and as closing the window does), not with Xlib's message and code 1.
TEST_F(RealWindow, ALostDisplayEndsTheGameAsAHangUpAndSaysSo) {
    auto game = start({"--window"});
    ASSERT_NE(game->wait_for_window("fifteen", test::within(10s)), 0u) << "no window appeared";
    server_->crash();
    EXPECT_EQ(game->next_error_line(test::within(10s)), "fifteen: the display is gone (the connection to it broke)");
    EXPECT_EQ(game->wait_exit(test::within(10s)), 129);
}

TEST_F(RealWindow, FromADesktopItOpensTheWindowByItselfAndEndsOnSigterm) {
    auto game = start({});  // no terminal (standard input is /dev/null), a display
    const unsigned long window = game->wait_for_window("fifteen", test::within(10s));
    ASSERT_NE(window, 0u) << "no window appeared";
    const auto splash = game->screenshot(window);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->width, 1280);
    ASSERT_EQ(::kill(game->pid(), SIGTERM), 0);
    EXPECT_EQ(game->wait_exit(test::within(10s)), 128 + SIGTERM);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "fifteen-0001.png"));
}

}  // namespace
