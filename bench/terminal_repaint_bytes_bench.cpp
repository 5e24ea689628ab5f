// Bytes of a full repaint of the game's board (the repaint after a resize),
// beside a plain ncurses program repainting the same screen (its cells
// taken from the game run on the scripted backend) the same way: each runs
// in an 80x25 pseudo-terminal, the terminal is made 81 columns wide and
// then 80 again, and what the program writes until it goes quiet is
// counted. Under xterm-256color (which erases in the colour set: bce, el,
// ech) and tmux-256color (which says it does not).
//
//   terminal_repaint_bytes_bench [path/to/fifteen]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/pty_game.h"
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/host.h"
#include "platform/keyboard/key_codes.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// The board screen as the game shows it after its start screen.
pc::ScreenCells board_screen() {
    pc::ScriptedBackend backend;
    backend.key(pc::key::Space);  // ends the start screen
    pc::HostedMachine host(backend);
    reset_game_state();
    try {
        game_main();
    } catch (const pc::ScriptEnded&) {
    }
    return backend.frames().back().cells;
}

std::size_t full_repaint(bench::PtyGame& program) {
    program.resize(81, 25);
    program.read_until_quiet(1000, 200);
    program.resize(80, 25);
    return program.read_until_quiet(1000, 200);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string game = bench::fifteen_path(argc, argv);
    std::error_code ec;
    const std::string anchor =
        (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "ncurses_screen_program").string();
    char file_template[] = "/tmp/fifteen-screen-XXXXXX";
    const int fd = mkstemp(file_template);
    const pc::ScreenCells board = board_screen();
    if (fd < 0 || write(fd, board.data(), board.size()) != static_cast<ssize_t>(board.size())) return 1;
    close(fd);
    setenv("FIFTEEN_SCREEN_FILE", file_template, 1);

    std::printf("full repaint of the board (after a resize), 80x25, fifteen beside a plain ncurses program\n");
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        std::size_t ours = 0, theirs = 0;
        {
            bench::PtyGame program(game, term, 80, 25);
            if (bench::reach_board(program) == 0) {
                std::fprintf(stderr, "%s showed no board\n", game.c_str());
                return 1;
            }
            ours = full_repaint(program);
        }
        {
            bench::PtyGame program(anchor, term, 80, 25);
            program.read_until_quiet(3000, 300);
            theirs = full_repaint(program);
            program.send("q");
        }
        const double ratio = static_cast<double>(ours) / static_cast<double>(theirs);
        std::printf("  TERM=%-15s fifteen %5zu bytes, ncurses %5zu bytes: %.2fx (goal at most 1.0x) -> %s\n", term,
                    ours, theirs, ratio, ratio <= 1.0 ? "met" : "NOT met");
    }
    unlink(file_template);
    return 0;
}
