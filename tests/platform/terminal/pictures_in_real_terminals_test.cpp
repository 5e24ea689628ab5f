// The graphics screen in real terminals on an X server of the test's own,
// compared with the pixels the program drew: a sixel picture in xterm -ti
// vt340 (drawn pixel for pixel at the window's corner) and a kitty picture
// in kitty (scaled to the terminal at 4:3, on Mesa's software GL). Each is
// the picture the terminal's own answer to the queries chose.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/video/pc_palette.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tests/platform/window/x_server_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/tools.h"

namespace {

// get_password's screen as the program draws it, waiting for the first key.
std::vector<std::uint8_t> prompt_pixels() {
    test::require_fonts();
    test::GraphicsSession session;
    session.run([] { get_password("TOOLKIT TOUR", "secret"); });
    return test::pixels();
}

// The PC colour nearest to rgb (terminals round the palette their own way).
int nearest_pc_colour(std::uint32_t rgb) {
    int best = 0;
    long best_d = -1;
    for (int c = 0; c < 16; ++c) {
        long d = 0;
        for (int shift : {16, 8, 0}) {
            const long a = static_cast<long>((rgb >> shift) & 0xFF), b = static_cast<long>((pc::kPalette[static_cast<std::size_t>(c)] >> shift) & 0xFF);
            d += (a - b) * (a - b);
        }
        if (best_d < 0 || d < best_d) {
            best = c;
            best_d = d;
        }
    }
    return best;
}

bool close_to_pc(std::uint32_t rgb, int colour) {
    const std::uint32_t pc = pc::kPalette[static_cast<std::size_t>(colour)];
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((pc >> shift) & 0xFF)) > 3) return false;
    return true;
}

// The tour's get_password in a terminal program on the server.
std::string tour_command() { return std::string(FIFTEEN_TOUR_BINARY) + " --terminal get_password"; }

class PicturesInRealTerminals : public test::XServerTest {};

TEST_F(PicturesInRealTerminals, XtermVt340ShowsTheSixelPicturePixelForPixel) {
    const std::vector<std::uint8_t> want = prompt_pixels();
    test::TempDir dir;
    test::XProgram xterm(*server_, "/usr/bin/env",
                         {"FIFTEEN_TOUR_PASSWORD=secret", "LC_ALL=C.UTF-8", "xterm", "-ti", "vt340", "-geometry",
                          "120x42+0+0", "-title", "fifteen-sixel", "-e", tour_command()},
                         dir.path().string());
    const unsigned long window = xterm.wait_for_window("fifteen-sixel", test::within(std::chrono::seconds(10)));
    ASSERT_NE(window, 0u) << "xterm did not start";
    // The picture stands at the corner inside xterm's border: find the
    // offset, then every pixel is the program's own.
    auto matches = [&](const test::RgbPicture& shot, int ox, int oy) {
        if (shot.width < ox + 640 || shot.height < oy + 480) return 0L;
        long same = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                same += close_to_pc(shot.at(ox + x, oy + y), want[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)]);
        return same;
    };
    long best = 0;
    const auto shot = xterm.screenshot_until(
        window,
        [&](const test::RgbPicture& s) {
            for (int border = 0; border <= 4; ++border) best = std::max(best, matches(s, border, border));
            return best >= 640L * 480 * 999 / 1000;
        },
        test::within(std::chrono::seconds(15)));
    ASSERT_TRUE(shot.has_value());
    EXPECT_GE(best, 640L * 480 * 999 / 1000) << "pixels as drawn, of " << 640 * 480;
}

TEST_F(PicturesInRealTerminals, KittyShowsTheKittyPictureAtFourToThree) {
    ASSERT_EQ(std::system("command -v kitty >/dev/null"), 0) << "kitty is needed (scripts/install-deps.sh --tests)";
    const std::vector<std::uint8_t> want = prompt_pixels();
    std::array<double, 16> want_share{};
    for (std::uint8_t p : want) want_share[p & 15] += 1.0 / static_cast<double>(want.size());
    test::TempDir dir;
    test::XProgram kitty(*server_, "/usr/bin/env",
                         {"LIBGL_ALWAYS_SOFTWARE=1", "FIFTEEN_TOUR_PASSWORD=secret", "kitty", "--config", "NONE", "-o",
                          "initial_window_width=800", "-o", "initial_window_height=600", "--title", "fifteen-kitty", "sh",
                          "-c", tour_command()},
                         dir.path().string());
    const unsigned long window = kitty.wait_for_window("fifteen-kitty", test::within(std::chrono::seconds(20)));
    ASSERT_NE(window, 0u) << "kitty did not start";
    // The picture: the box of what is not kitty's black; inside it, each PC
    // colour's share as in the program's pixels (the picture is scaled).
    std::string why;
    const auto shot = kitty.screenshot_until(
        window,
        [&](const test::RgbPicture& s) {
            why.clear();
            int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x)
                    if (s.at(x, y) != 0) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            if (x1 < 0) return (why = "nothing shown", false);
            const double w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (std::abs(w / h - 4.0 / 3.0) > 0.04) return (why = "not 4:3: " + std::to_string(w) + "x" + std::to_string(h), false);
            std::array<double, 16> share{};
            long exact = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const int c = nearest_pc_colour(s.at(x, y));
                    share[static_cast<std::size_t>(c)] += 1.0 / (w * h);
                    exact += close_to_pc(s.at(x, y), c);
                }
            // The PC's own colours, not kitty's palette for symbols.
            if (exact < static_cast<long>(w * h * 0.98)) return (why = "colours other than the PC's", false);
            for (int c = 0; c < 16; ++c)
                if (std::abs(share[static_cast<std::size_t>(c)] - want_share[static_cast<std::size_t>(c)]) > 0.02)
                    return (why = "colour " + std::to_string(c) + " covers " + std::to_string(share[static_cast<std::size_t>(c)]) +
                                  " instead of " + std::to_string(want_share[static_cast<std::size_t>(c)]),
                            false);
            return true;
        },
        test::within(std::chrono::seconds(20)));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(why, "") << "the kitty picture";
}

}  // namespace
