// Whole screens of the real programs as a player sees them: each runs in a
// tmux pane, is led by keys through its screens, and each screen (text,
// colours and attributes of every cell) is compared with its golden file in
// tests/fixtures/screens/. A screen is awaited by polling the pane until it
// shows the golden one or a few seconds have passed; on a mismatch the last
// screen seen is written next to the golden file as NAME.screen.actual.
//
// FIFTEEN_UPDATE_SCREENS=1 writes the golden files instead, each once the
// pane has stopped changing (check them by eye before committing).
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pane_screen.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kScreens = FIXTURES_DIR "/screens/";

struct Step {
    std::vector<std::string> keys;  // sent first (tmux key names)
    const char* screen;             // the golden file's name, without .screen
    int tries = 1;                  // keys sent again when the screen did not come (a screen that lasts 300 ms)
    std::chrono::milliseconds wait{5000};  // for each try
    int resize_columns = 0, resize_rows = 0;  // the pane resized first, when set
    std::chrono::milliseconds settle{400};  // unchanged this long: settled, when writing golden files
};

struct Program {
    const char* name;
    const char* binary;
    int columns, rows;
    std::vector<Step> steps;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool updating() {
    const char* update = std::getenv("FIFTEEN_UPDATE_SCREENS");
    return update != nullptr && std::string(update) == "1";
}

void pause_briefly() { poll(nullptr, 0, 10); }

// Polls the pane until it shows `golden`, for at most `wait`; the last screen seen.
std::string await_screen(const test::TmuxPane& pane, int columns, int rows, const std::string& golden,
                         std::chrono::milliseconds wait) {
    const auto end = Clock::now() + wait;
    std::string seen;
    do {
        seen = test::pane_screen(pane.capture_styled(), columns, rows);
        if (seen == golden) break;
        pause_briefly();
    } while (Clock::now() < end);
    return seen;
}

// For writing golden files: the screen once it has stayed the same for
// `settle`, different from the one before the keys (at most `wait`).
std::string settled_screen(const test::TmuxPane& pane, int columns, int rows, const std::string& before,
                           std::chrono::milliseconds wait, std::chrono::milliseconds settle) {
    const auto end = Clock::now() + wait;
    std::string last = test::pane_screen(pane.capture_styled(), columns, rows);
    auto since = Clock::now();
    while (Clock::now() < end) {
        pause_briefly();
        const std::string now = test::pane_screen(pane.capture_styled(), columns, rows);
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (last != before && Clock::now() - since >= settle) {
            break;
        }
    }
    return last;
}

void run_program(const Program& program) {
    test::TempDir dir;  // the game's files, if any, go here
    test::TmuxPane pane({program.binary, "--terminal"}, program.columns, program.rows, dir.path(),
                        {"TERM=tmux-256color", "LC_ALL=C.UTF-8", "ESCDELAY=25"});
    ASSERT_EQ(pane.failure(), "");
    int columns = program.columns, rows = program.rows;
    std::string before;
    for (const Step& step : program.steps) {
        if (step.resize_columns != 0) {
            columns = step.resize_columns;
            rows = step.resize_rows;
            pane.resize(columns, rows);
        }
        const std::string path = kScreens + step.screen + ".screen";
        if (updating()) {
            pane.send_keys(step.keys);
            before = settled_screen(pane, columns, rows, before, step.wait, step.settle);
            write_file(path, before);
            continue;
        }
        const std::string golden = read_file(path);
        ASSERT_FALSE(golden.empty()) << path << " is missing (FIFTEEN_UPDATE_SCREENS=1 writes it)";
        std::string seen;
        for (int attempt = 0; attempt < step.tries && seen != golden; ++attempt) {
            pane.send_keys(step.keys);
            seen = await_screen(pane, columns, rows, golden, step.wait);
        }
        if (seen != golden) {
            write_file(path + ".actual", seen);
            FAIL() << program.name << ": the screen " << step.screen << " did not come; the last one seen is in "
                   << path << ".actual (diff it with " << path << ")";
        }
        std::remove((path + ".actual").c_str());
    }
}

TEST(ScreenSnapshots, GameStartBoardRefusedKeyAndHelp) {
    run_program({"fifteen", FIFTEEN_BINARY, 80, 25,
                 {
                     {{}, "start_screen"},  // the bar full, waiting for a key
                     {{"Space"}, "board"},
                     // The red X stands for 300 ms: the key is pressed again
                     // when the pane was not caught showing it.
                     {{"q"}, "refused_key", 5, std::chrono::milliseconds(1000), 0, 0, std::chrono::milliseconds(100)},
                     {{}, "board"},
                     {{"F1"}, "help"},
                     {{"Space"}, "board"},
                 }});
}

TEST(ScreenSnapshots, GameInASmallTerminalWaitsUntilItIsLargeEnough) {
    run_program({"fifteen", FIFTEEN_BINARY, 70, 20,
                 {
                     {{}, "small_terminal"},
                     {{}, "start_screen", 1, std::chrono::milliseconds(5000), 80, 25},
                 }});
}

TEST(ScreenSnapshots, TourMenuBarAndAMenuOpen) {
    run_program({"fifteen-tour", FIFTEEN_TOUR_BINARY, 80, 25,
                 {
                     {{}, "tour_menu_bar"},
                     {{"S"}, "tour_screens_menu"},
                 }});
}

}  // namespace
