// CPU per accepted move in the window, from the key press to the presented
// frame: the real fifteen on an X server of its own at its board; 200 arrow
// keys sent by xdotool (Down and Up in turn, each a move); the process's CPU
// time (the scheduler's count over all its threads, in ns) from before the
// first key until the counter shows the last move, divided by the moves. It
// holds all of it: taking the key from X, the game's move and full redraw,
// the cells that changed found and scaled into the window, and the
// shared-memory picture handed to the X server.
//
//   window_move_cpu_bench [path/to/fifteen] [moves]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/window_bench.h"

int main(int argc, char** argv) {
    const std::string binary = bench::window_game_path(argc > 1 ? 2 : 1, argv);
    const int moves = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 998) / 2 * 2 : 200;
    try {
        bench::WindowGame game(binary);
        std::vector<std::string> keys = {"--delay", "2"};
        for (int i = 0; i < moves; ++i) keys.push_back(i % 2 ? "Up" : "Down");
        const bench::ProcessCpu before = bench::process_cpu(game.pid());
        if (!game.game().keys(game.window(), keys)) throw std::runtime_error("xdotool failed");
        // The counter in the top-left corner reaches the number of moves.
        const std::string count = std::to_string(moves);
        const auto counted = [&](const test::RgbPicture& p) {
            for (std::size_t i = 0; i < count.size(); ++i)
                if (!bench::cell_has(p, 0, static_cast<int>(i), static_cast<std::uint8_t>(count[i]), 0xFFFF55))
                    return false;
            return true;
        };
        const auto last = game.game().screenshot_until(game.window(), counted, test::within(std::chrono::seconds(60)));
        if (!last || !counted(*last)) throw std::runtime_error("the counter never showed " + count);
        const bench::ProcessCpu after = bench::process_cpu(game.pid());
        const long long cpu0 = before.ns, cpu1 = after.ns, wake0 = before.wakeups, wake1 = after.wakeups;
        std::printf("%d moves: %.3f ms CPU in all, %.1f us per move (key to presented frame), %lld wake-ups (%.1f per move)\n",
                    moves, (cpu1 - cpu0) / 1e6, (cpu1 - cpu0) / 1e3 / moves, wake1 - wake0,
                    static_cast<double>(wake1 - wake0) / moves);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_move_cpu_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
