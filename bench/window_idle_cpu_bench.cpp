// CPU the game uses in its window while it waits at the board for a key:
// the real fifteen on an X server of its own (Xvfb), left alone for some
// seconds, its threads' CPU time (the scheduler's count, in ns) and wake-ups
// before and after. Twice: with the cursor hidden (the game's own board),
// and with the cursor shown (the line the credits screen asks for, after
// "?" at the start screen), where the blink timer wakes the window.
//
//   window_idle_cpu_bench [path/to/fifteen] [seconds]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/window_bench.h"

namespace {

void measure(const char* what, bench::WindowGame& game, int seconds) {
    const bench::ProcessCpu before = bench::process_cpu(game.pid());
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));  // the game is left alone: that is the measurement
    const bench::ProcessCpu after = bench::process_cpu(game.pid());
        const long long cpu0 = before.ns, cpu1 = after.ns, wake0 = before.wakeups, wake1 = after.wakeups;
    const double wall_ns =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
    std::printf("%-30s %8.3f ms CPU in %.2f s = %.3f%% of a core, %lld wake-ups (%.1f/s)\n", what,
                (cpu1 - cpu0) / 1e6, wall_ns / 1e9, 100.0 * (cpu1 - cpu0) / wall_ns, wake1 - wake0,
                (wake1 - wake0) * 1e9 / wall_ns);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = bench::window_game_path(argc > 1 ? 2 : 1, argv);
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    try {
        {
            bench::WindowGame game(binary);
            measure("board, cursor hidden:", game, seconds);
        }
        {
            // "?" at the start screen: the credits ask for a line, at a blinking cursor.
            bench::WindowGame game(binary, {"question"}, '?');
            measure("line prompt, cursor blinking:", game, seconds);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_idle_cpu_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
