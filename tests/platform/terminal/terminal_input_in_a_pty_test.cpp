// The terminal's input as the real programs meet it in a pseudo-terminal:
// bytes that are no character never end a game, no flood of input keeps a
// stop signal from being obeyed, and a mouse report that comes while the
// mouse is off never turns up as text.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/platform/terminal/pty_program.h"

namespace {

using test::Ending;
using test::PtyOptions;
using test::PtyProgram;

constexpr std::string_view kSplashFrame = "\033[44m";
constexpr std::string_view kBoard = "CURRENT CONDITION";
constexpr std::string_view kMenuBar = "creens";
// How soon a stop signal must end a program, whatever it is being sent.
constexpr long long kStopBoundMs = 200;

void reach_board(PtyProgram& game) {
    ASSERT_TRUE(game.wait_for(kSplashFrame)) << "no start screen";
    game.send(" ");
    ASSERT_TRUE(game.wait_for(kBoard)) << "no board after the start screen";
}

std::string sgr(int code, int row, int col, bool release) {
    return "\033[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" + std::to_string(row + 1) +
           (release ? "m" : "M");
}

TEST(TerminalInputInAPty, BytesThatAreNoCharacterNeverEndTheGame) {
    struct Case {
        const char* what;
        std::string bytes;  // typed three times, each in a read of its own
    } cases[] = {
        {"0xFF", "\xFF"},
        {"a lone UTF-8 lead byte (Alt+a in 8-bit meta mode)", "\xE1"},
        {"a continuation byte", "\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyProgram game(FIFTEEN_BINARY);
        reach_board(game);
        for (int i = 0; i < 3; ++i) {
            game.send(c.bytes);
            ASSERT_TRUE(game.wait_input_taken());
        }
        game.mark();
        game.send("\033OB");  // Down: the game is still there and takes keys
        EXPECT_TRUE(game.wait_for("13", 2000)) << "the game no longer takes keys";
        EXPECT_FALSE(game.wait_end(0).ended) << "the game ended";
        game.signal(SIGTERM);
        EXPECT_EQ(game.wait_end().exit_code, 143);
    }
}

TEST(TerminalInputInAPty, AStopSignalIsObeyedWithinItsBoundWhateverFloodsIn) {
    struct Case {
        const char* what;
        const char* binary;
        const char* argument;   // for the tour: one service, or null for the menus
        std::string_view ready;  // shown once the program waits for input
        std::string unit;        // typed again and again
    } cases[] = {
        {"mouse reports at the tour's menu", FIFTEEN_TOUR_BINARY, nullptr, kMenuBar, sgr(35, 10, 20, false)},
        {"mouse presses and releases at the tour's menu", FIFTEEN_TOUR_BINARY, nullptr, kMenuBar,
         sgr(0, 0, 2, false) + sgr(0, 0, 2, true)},
        {"arrow keys at the board", FIFTEEN_BINARY, nullptr, kSplashFrame, "\033OB\033OA"},
        // (characters code page 437 lacks: they are no key, so they do not end the service)
        {"characters while moving_txt asks the terminal what it shows", FIFTEEN_TOUR_BINARY, "moving_txt", "",
         "\u65E5\u672C"},
        {"broken escape sequences", FIFTEEN_BINARY, nullptr, kSplashFrame, "\033[<1;2\033[1;\xE1\xFF\033O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyOptions options;
        if (c.argument) options.args = {c.argument};
        PtyProgram program(c.binary, options);
        if (!c.ready.empty()) {
            ASSERT_TRUE(program.wait_for(c.ready));
        }
        const PtyProgram::Flood f = program.flood_then_signal(c.unit, 1000, SIGTERM);
        ASSERT_TRUE(f.ending.ended) << "still running " << 5000 << " ms after SIGTERM";
        EXPECT_EQ(f.ending.signal, 0);
        EXPECT_EQ(f.ending.exit_code, 143);
        EXPECT_LE(f.stop_ms, kStopBoundMs) << "bytes typed: " << f.typed;
        EXPECT_GT(f.typed, 100000u) << "the program did not take its input as it came";
    }
}

TEST(TerminalInputInAPty, AMouseReportWhileTheMouseIsOffIsNeverText) {
    struct Case {
        const char* term;
        std::string report;
    } cases[] = {
        {"xterm-256color", sgr(0, 9, 9, false) + sgr(0, 9, 9, true)},
        {"tmux-256color", std::string("\033[M") + char(32) + char(42) + char(42) + "\033[M" + char(35) + char(42) +
                              char(42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyOptions options;
        options.term = c.term;
        PtyProgram game(FIFTEEN_BINARY, options);
        reach_board(game);
        game.send("\033OS");  // F4: store the game under a name
        ASSERT_TRUE(game.wait_for("nter a Name to this game", 2000));
        game.mark();
        game.send("ab");
        game.send(c.report);
        game.send("c\r");
        ASSERT_TRUE(game.wait_for("PRESS THE ARROW KEY", 2000));
        game.signal(SIGTERM);
        game.wait_end();
        std::ifstream saved(game.dir() + "/savegame.dat", std::ios::binary);
        char name[25] = {};
        ASSERT_TRUE(saved.read(name, sizeof name)) << "no game stored";
        EXPECT_EQ(std::string(name), "abc") << "the report was typed into the name";
    }
}

}  // namespace
