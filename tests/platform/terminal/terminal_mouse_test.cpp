// The terminal's mouse as the user meets it: the toolkit tour (which resets
// the mouse driver) in a pseudo-terminal and in tmux, clicked with the byte
// forms terminals send (SGR 1006 where terminfo's kmous says so, the older
// encoding otherwise), and the game, which never asks for the mouse, left
// with the terminal as it always had it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/platform/terminal/pty_program.h"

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

// Runs a tmux command on a server of the test's own; its output.
std::string tmux(const std::string& socket, const std::string& args) {
    const std::string command = "tmux -L " + socket + " " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// The pane's text once it holds `text`, polling for at most 5 s.
bool pane_shows(const std::string& socket, const std::string& text) {
    for (int tries = 0; tries < 250; ++tries) {
        if (tmux(socket, "capture-pane -p -t tour").find(text) != std::string::npos) return true;
        poll(nullptr, 0, 20);
    }
    return false;
}

TEST(TerminalMouse, InsideTmuxWithItsMouseOptionOff) {
    ASSERT_EQ(system("command -v tmux >/dev/null"), 0) << "tmux is needed (scripts/install-deps.sh --tests)";
    const std::string socket = "fifteen-mouse-test-" + std::to_string(getpid());
    tmux(socket, "-f /dev/null new-session -d -s tour -x 80 -y 25 " FIFTEEN_TOUR_BINARY);
    tmux(socket, "set -g mouse off");
    const bool menu = pane_shows(socket, "Screens");
    // A press on "Screens" (column 25), a release on "Message box" (row 2).
    tmux(socket, "send-keys -t tour -H 1b 5b 4d 20 3a 21");
    const bool opened = pane_shows(socket, "Credits: sweep");
    tmux(socket, "send-keys -t tour -H 1b 5b 4d 23 3c 23");
    const bool ran = pane_shows(socket, "Hello from the toolkit tour");
    tmux(socket, "kill-server");
    EXPECT_TRUE(menu) << "the tour's menu bar";
    EXPECT_TRUE(opened) << "the press opened the Screens menu";
    EXPECT_TRUE(ran) << "the release on Message box ran it";
}

TEST(TerminalMouse, InsideTmuxThePositionFollowsTheMouseWithNoButtonHeld) {
    ASSERT_EQ(system("command -v tmux >/dev/null"), 0) << "tmux is needed (scripts/install-deps.sh --tests)";
    const std::string socket = "fifteen-motion-test-" + std::to_string(getpid());
    tmux(socket, "-f /dev/null new-session -d -s tour -x 80 -y 25 '" FIFTEEN_TOUR_BINARY " test'");
    tmux(socket, "set -g mouse off");
    const bool line = pane_shows(socket, "Button:0,Row:96,Column 320");  // the driver's reset: the middle
    // tmux passes on motion with no button only to a pane that asked for it.
    const std::string any_motion = tmux(socket, "display -p -t tour '#{mouse_all_flag}'");
    // Moved to row 10, column 20 with no button, as the older encoding
    // reports it (tmux-256color's kmous): code 35 is motion, no button.
    tmux(socket, "send-keys -t tour -H 1b 5b 4d 43 35 2b");
    const bool moved = pane_shows(socket, "Button:0,Row:80,Column 160");
    tmux(socket, "kill-server");
    EXPECT_TRUE(line) << "the mouse-state line";
    EXPECT_EQ(any_motion, "1\n") << "the tour did not ask for every motion (mode 1003)";
    EXPECT_TRUE(moved) << "the driver's position (8 units a cell) did not follow the mouse";
}

}  // namespace
