// The real game in a pseudo-terminal, as a player runs it: what it shows,
// how it takes keys, how it leaves, and that the terminal is handed back.
#include <signal.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/platform/terminal/pty_program.h"
#include "tests/platform/terminal/terminal_handed_back.h"

namespace {

using test::Ending;
using test::PtyOptions;
using test::PtyProgram;
using test::expect_terminal_handed_back;
using test::kEnterAlternateScreen;

// The start screen's bar fills with blue cells (PC blue is ANSI 4): the
// first frame, sent once the program is running and its signals are taken.
constexpr std::string_view kSplashFrame = "\033[44m";
constexpr std::string_view kBoard = "CURRENT CONDITION";
// The refused key's marker: an X in red (ANSI 1), whatever background it gets.
const std::regex kRedX("\033\\[31m(\033\\[[0-9;]*m)*X");

void reach_board(PtyProgram& game) {
    ASSERT_TRUE(game.wait_for(kSplashFrame)) << "no start screen";
    game.send(" ");  // the key that ends the start screen (kept until the bar is full)
    ASSERT_TRUE(game.wait_for(kBoard)) << "no board after the start screen";
}

long long elapsed_ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

TEST(FifteenInAPty, PlayedAsAPlayerWould) {
    PtyProgram game(FIFTEEN_BINARY);
    reach_board(game);
    EXPECT_NE(game.output().find(kEnterAlternateScreen), std::string::npos);
    EXPECT_NE(game.output().find("\u25BAHELP F1"), std::string::npos) << "code page 437's pointer, as Unicode";

    {
        SCOPED_TRACE("a move sends only the cells that changed");
        game.mark();
        game.send("\033OB");  // Down, as xterm sends it with the keypad on
        ASSERT_TRUE(game.wait_for("13", 2000)) << "tile 13 did not move";
        // Measured on the move back, when the first board is surely all in.
        // The board is cleared and drawn again for every move; the terminal
        // gets the counter and the two cells of the tile (about 45 bytes),
        // not the screen (about 3000).
        game.mark();
        game.send("\033OA");  // Up
        ASSERT_TRUE(game.wait_for("13", 2000)) << "tile 13 did not move back";
        EXPECT_LT(game.since_mark().size(), 120u) << game.since_mark().substr(0, 200);
    }
    {
        SCOPED_TRACE("a lone Esc opens the exit question at once");
        game.mark();
        const auto sent = std::chrono::steady_clock::now();
        game.send("\033");
        ASSERT_TRUE(game.wait_for("EXIT???", 2000));
        EXPECT_LT(elapsed_ms(sent), 500) << "Esc must not feel dead";
        game.mark();
        game.send("n");
        ASSERT_TRUE(game.wait_for(kBoard, 2000));
    }
    {
        SCOPED_TRACE("Alt+y at the board is one key, refused");
        game.mark();
        game.send("\033y");
        ASSERT_TRUE(game.wait_for("X", 2000));
        EXPECT_TRUE(std::regex_search(game.since_mark(), kRedX)) << game.since_mark();
        EXPECT_EQ(game.since_mark().find("EXIT???"), std::string::npos) << "Alt+y opened the exit question";
    }
    {
        SCOPED_TRACE("a terminal too small gets a notice, and the game when it is large enough");
        game.mark();
        game.resize(60, 20);
        ASSERT_TRUE(game.wait_for("This game needs a terminal of at least 80", 2000));
        EXPECT_TRUE(game.wait_for("This terminal has 60 columns and 20 rows.", 2000));
        game.mark();
        game.resize(80, 25);
        ASSERT_TRUE(game.wait_for(kBoard, 2000));
    }
    {
        SCOPED_TRACE("a name takes what code page 437 holds and refuses the rest as it is typed");
        game.send("\033OS");  // F4: store the game
        // (the prompt's first cell keeps the colour of the frame: a colour change follows it)
        ASSERT_TRUE(game.wait_for("nter a Name to this game", 2000)) << game.since_mark();
        game.mark();
        game.send("日本語テストaé€ü");
        ASSERT_TRUE(game.wait_for("aéü", 2000)) << "the line shows what will be stored, and only that";
        EXPECT_EQ(game.since_mark().find("日"), std::string::npos);
        game.mark();
        game.send("\r");
        ASSERT_TRUE(game.wait_for("PRESS THE ARROW KEY", 2000)) << "the game did not go on after the store";
    }
    {
        SCOPED_TRACE("Ctrl+C ends the game as SIGINT does");
        game.send("\003");
        const Ending end = game.wait_end();
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 130);
        EXPECT_EQ(end.signal, 0);
        expect_terminal_handed_back(game);
    }
    std::ifstream saved(game.dir() + "/savegame.dat", std::ios::binary);
    char name[25] = {};
    ASSERT_TRUE(saved.read(name, sizeof name)) << "no game stored";
    EXPECT_EQ(std::string(name), "a\x82\x81") << "stored as typed and shown, in code page 437";
}

TEST(FifteenInAPty, EachTerminalFamilysKeysThroughItsTerminfo) {
    struct Family {
        const char* term;
        const char* down;  // kcud1 (keypad on)
        const char* f1;    // kf1
    };
    const Family families[] = {
        {"xterm-256color", "\033OB", "\033OP"},
        {"screen", "\033OB", "\033OP"},
        {"tmux-256color", "\033OB", "\033OP"},
        {"linux", "\033[B", "\033[[A"},
    };
    // All at once: each waits out its own start screen.
    std::vector<std::unique_ptr<PtyProgram>> games;
    for (const Family& f : families) {
        PtyOptions options;
        options.term = f.term;
        games.push_back(std::make_unique<PtyProgram>(FIFTEEN_BINARY, options));
    }
    for (auto& game : games) ASSERT_TRUE(game->wait_for(kSplashFrame));
    for (auto& game : games) game->send(" ");
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(families[i].term);
        PtyProgram& game = *games[i];
        ASSERT_TRUE(game.wait_for(kBoard));
        game.mark();
        game.send(families[i].down);
        EXPECT_TRUE(game.wait_for("13", 2000)) << "Down did not move tile 13";
        game.mark();
        game.send(families[i].f1);
        EXPECT_TRUE(game.wait_for("IT IS A SIMPLE GAME PROGRAM", 2000)) << "F1 did not show the help";
    }
}

struct WayOut {
    const char* what;
    int signo;           // sent to the program, or 0
    const char* typed;   // typed into the terminal, or nullptr
    bool hang_up;        // the terminal closes (SIGHUP ignored, as under nohup)
    int exit_code;
};

TEST(FifteenInAPty, EveryWayOutEndsWithItsCodeAndHandsTheTerminalBack) {
    const WayOut ways[] = {
        {"Ctrl+C", 0, "\003", false, 130},
        {"SIGINT", SIGINT, nullptr, false, 130},
        {"SIGTERM", SIGTERM, nullptr, false, 143},
        {"SIGHUP", SIGHUP, nullptr, false, 129},
        {"end of input", 0, nullptr, true, 1},
    };
    std::vector<std::unique_ptr<PtyProgram>> games;
    for (const WayOut& way : ways) {
        PtyOptions options;
        options.ignore_hangup = way.hang_up;
        games.push_back(std::make_unique<PtyProgram>(FIFTEEN_BINARY, options));
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(ways[i].what);
        PtyProgram& game = *games[i];
        ASSERT_TRUE(game.wait_for(kSplashFrame));
        if (ways[i].signo) game.signal(ways[i].signo);
        if (ways[i].typed) game.send(ways[i].typed);
        if (ways[i].hang_up) game.close_terminal();
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(ways[i].what);
        PtyProgram& game = *games[i];
        const Ending end = game.wait_end();
        ASSERT_TRUE(end.ended) << "still running";
        EXPECT_EQ(end.signal, 0) << "killed by a signal instead of leaving";
        EXPECT_EQ(end.exit_code, ways[i].exit_code);
        // A terminal that closed has nothing left to hand back.
        if (!ways[i].hang_up) expect_terminal_handed_back(game);
    }
}

}  // namespace
