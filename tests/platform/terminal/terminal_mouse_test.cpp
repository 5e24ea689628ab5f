// The terminal's mouse as the user meets it: the toolkit tour (which resets
// the mouse driver) in a pseudo-terminal and in tmux, clicked with the byte
// forms terminals send (SGR 1006 where terminfo's kmous says so, the older
// encoding otherwise), and the game, which never asks for the mouse, left
// with the terminal as it always had it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/terminal/pty_program.h"
#include "tests/support/pane_text.h"
#include "tests/support/tmux_pane.h"

namespace {

using test::PtyOptions;
using test::PtyProgram;

// Motion reports with a button held and without (for terminals that know
// only the first, both are asked for).
constexpr std::string_view kMotionWhileHeldOn = "\033[?1002h";
constexpr std::string_view kMotionWhileHeldOff = "\033[?1002l";
constexpr std::string_view kAllMotionOn = "\033[?1003h";
constexpr std::string_view kAllMotionOff = "\033[?1003l";
// The menu bar (each title's first letter is sent in a colour of its own).
constexpr std::string_view kMenuBar = "creens";
constexpr std::string_view kFdisplayTitle = "fdisplay: show a text file";

// The older encoding: ESC [ M, then 32 + button code, 33 + column, 33 + row
// (0-based); button code 3 is a release.
std::string x10(int code, int row, int col) {
    return std::string("\033[M") + static_cast<char>(32 + code) + static_cast<char>(33 + col) +
           static_cast<char>(33 + row);
}
// SGR 1006: ESC [ < code ; column ; row (1-based), M for a press or motion, m for a release.
std::string sgr(int code, int row, int col, bool release) {
    return "\033[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" + std::to_string(row + 1) +
           (release ? "m" : "M");
}

// The tour leaves from its menu: back from the service, close, leave.
void leave_tour(PtyProgram& tour) {
    tour.send("\r");  // no file name: the service asks for a key
    tour.send("x");
    tour.send("\033");
    ASSERT_TRUE(tour.wait_for(kMenuBar));
    tour.send("\033");
    const test::Ending end = tour.wait_end();
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
}

TEST(TerminalMouse, TheTourChoosesAnItemByMouseInEitherEncoding) {
    // Press on "File" (row 0, column 2), move down while held, let go on
    // "Display a file" (row 3).
    struct Case {
        const char* term;
        std::string press, drag, release;
    } cases[] = {
        {"xterm-256color", sgr(0, 0, 2, false), sgr(32, 2, 4, false), sgr(0, 3, 4, true)},
        {"tmux-256color", x10(0, 0, 2), x10(32, 2, 4), x10(3, 3, 4)},
        // Quick clicks, each press and release in one read: the press is still seen.
        {"xterm-256color", sgr(0, 0, 2, false) + sgr(0, 0, 2, true), "", sgr(0, 3, 4, false) + sgr(0, 3, 4, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyOptions options;
        options.term = c.term;
        PtyProgram tour(FIFTEEN_TOUR_BINARY, options);
        ASSERT_TRUE(tour.wait_for(kMenuBar));
        ASSERT_TRUE(tour.wait_for(kMotionWhileHeldOn)) << "the driver's reset turns motion reports on";
        ASSERT_TRUE(tour.wait_for(kAllMotionOn)) << "motion with no button held too";
        tour.mark();
        tour.send(c.press);
        ASSERT_TRUE(tour.wait_for("locks of a file")) << "the File menu opens";
        if (!c.drag.empty()) tour.send(c.drag);
        tour.send(c.release);
        ASSERT_TRUE(tour.wait_for(kFdisplayTitle)) << "letting go on the item runs it";
        leave_tour(tour);
        EXPECT_NE(tour.output().rfind(kMotionWhileHeldOff), std::string::npos) << "and off again at the end";
        EXPECT_NE(tour.output().rfind(kAllMotionOff), std::string::npos);
    }
}

TEST(TerminalMouse, TheGameNeverTurnsMouseReportsOn) {
    PtyProgram game(FIFTEEN_BINARY);
    ASSERT_TRUE(game.wait_for("\033[44m")) << "no start screen";
    game.send(" ");
    ASSERT_TRUE(game.wait_for("CURRENT CONDITION"));
    game.send(sgr(0, 5, 5, false) + sgr(0, 5, 5, true));  // a click reaches it as plain bytes, if at all
    game.signal(SIGTERM);
    game.wait_end();
    for (const char* mode : {"\033[?1000h", "\033[?1002h", "\033[?1003h", "\033[?1006h"})
        EXPECT_EQ(game.output().find(mode), std::string::npos) << "the game sent " << mode + 1;
}

// --- through tmux, with its mouse option off ---

TEST(TerminalMouse, InsideTmuxWithItsMouseOptionOff) {
    test::TmuxPane pane({FIFTEEN_TOUR_BINARY}, 80, 25, std::filesystem::temp_directory_path());
    ASSERT_EQ(pane.failure(), "");
    pane.tmux({"set", "-g", "mouse", "off"});
    const bool menu = !test::wait_for_text(pane, "Screens", 5000).empty();
    // A press on "Screens" (column 25), a release on "Message box" (row 2).
    pane.tmux({"send-keys", "-H", "1b", "5b", "4d", "20", "3a", "21"});
    const bool opened = !test::wait_for_text(pane, "Credits: sweep", 5000).empty();
    pane.tmux({"send-keys", "-H", "1b", "5b", "4d", "23", "3c", "23"});
    const bool ran = !test::wait_for_text(pane, "Hello from the toolkit tour", 5000).empty();
    EXPECT_TRUE(menu) << "the tour's menu bar";
    EXPECT_TRUE(opened) << "the press opened the Screens menu";
    EXPECT_TRUE(ran) << "the release on Message box ran it";
}

TEST(TerminalMouse, InsideTmuxThePositionFollowsTheMouseWithNoButtonHeld) {
    test::TmuxPane pane({FIFTEEN_TOUR_BINARY, "test"}, 80, 25, std::filesystem::temp_directory_path());
    ASSERT_EQ(pane.failure(), "");
    pane.tmux({"set", "-g", "mouse", "off"});
    // The driver's reset puts the pointer in the middle of the screen.
    const bool line = !test::wait_for_text(pane, "Button:0,Row:96,Column 320", 5000).empty();
    // tmux passes on motion with no button only to a pane that asked for it.
    const std::string all_motion = pane.tmux({"display", "-p", "#{mouse_all_flag}"});
    // Moved to row 10, column 20 with no button, as the older encoding
    // reports it (tmux-256color's kmous): code 35 is motion, no button.
    pane.tmux({"send-keys", "-H", "1b", "5b", "4d", "43", "35", "2b"});
    const bool moved = !test::wait_for_text(pane, "Button:0,Row:80,Column 160", 5000).empty();
    EXPECT_TRUE(line) << "the mouse-state line";
    EXPECT_EQ(all_motion, "1\n") << "the tour did not ask for every motion (mode 1003)";
    EXPECT_TRUE(moved) << "the driver's position (8 units a cell) did not follow the mouse";
}

}  // namespace
