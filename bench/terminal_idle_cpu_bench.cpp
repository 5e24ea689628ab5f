// CPU the game uses while it waits at its board prompt: the real fifteen in
// an 80x25 pseudo-terminal, left alone for 5 seconds; utime + stime from
// /proc/<pid>/stat before and after, as a share of one core.
//
//   terminal_idle_cpu_bench [path/to/fifteen] [seconds]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/pty_game.h"

int main(int argc, char** argv) {
    const std::string binary = bench::fifteen_path(argc, argv);
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const char* term = "xterm-256color";

    bench::PtyGame game(binary, term, 80, 25);
    if (bench::reach_board(game) == 0) {
        std::fprintf(stderr, "%s showed no board (is it the game?)\n", binary.c_str());
        return 1;
    }

    const long long ticks_before = bench::cpu_ticks(game.pid());
    const long long switches_before = bench::context_switches(game.pid());
    const long long start = bench::monotonic_ms();
    const std::size_t output = game.drain_for(seconds * 1000);
    const long long elapsed_ms = bench::monotonic_ms() - start;
    const long long ticks_after = bench::cpu_ticks(game.pid());
    const long long switches_after = bench::context_switches(game.pid());
    if (ticks_before < 0 || ticks_after < 0) {
        std::fprintf(stderr, "could not read /proc/%d/stat\n", static_cast<int>(game.pid()));
        return 1;
    }

    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    const long long ticks = ticks_after - ticks_before;
    const double cpu_ms = 1000.0 * static_cast<double>(ticks) / static_cast<double>(ticks_per_second);
    const double percent = 100.0 * cpu_ms / static_cast<double>(elapsed_ms);
    std::printf("idle CPU at the board prompt: %s, TERM=%s, 80x25\n", binary.c_str(), term);
    std::printf("  waited %lld ms; CPU %lld ticks of 1/%ld s = %.0f ms (utime+stime)\n", elapsed_ms, ticks,
                ticks_per_second, cpu_ms);
    std::printf("  wake-ups (context switches): %lld; bytes written meanwhile: %zu\n",
                switches_after - switches_before, output);
    std::printf("  CPU: %.2f%% of one core (goal under 1%%) -> %s\n", percent, percent < 1.0 ? "met" : "NOT met");
    return 0;
}
