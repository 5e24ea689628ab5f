// CPU of the toolkit's menu loop (GetResponce) in the terminal: the real
// fifteen-tour in an 80x25 pseudo-terminal (TERM=xterm-256color, SGR mouse
// reports), first with the mouse at rest, then with the left button held on
// the first title (a press reported, no release), each for a few seconds;
// utime + stime of the process from /proc/<pid>/stat, as a share of a core.
//
//   menu_cpu_bench [path/to/fifteen-tour] [seconds]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/pty_game.h"

namespace {

struct Share {
    long long elapsed_ms = 0;
    double cpu_ms = 0;
    std::size_t bytes = 0;
    long long wakeups = 0;
    double percent() const { return 100.0 * cpu_ms / static_cast<double>(std::max(1LL, elapsed_ms)); }
};

Share measure(bench::PtyGame& tour, int seconds) {
    Share s;
    const long long ticks_before = bench::cpu_ticks(tour.pid());
    const long long switches_before = bench::context_switches(tour.pid());
    const long long start = bench::monotonic_ms();
    s.bytes = tour.drain_for(seconds * 1000);
    s.elapsed_ms = bench::monotonic_ms() - start;
    const long long ticks = bench::cpu_ticks(tour.pid()) - ticks_before;
    s.wakeups = bench::context_switches(tour.pid()) - switches_before;
    s.cpu_ms = 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return s;
}

void print(const char* what, const Share& s, double goal) {
    std::printf("%s: CPU %.0f ms in %lld ms = %.2f%% of one core (goal under %.0f%%) -> %s\n", what, s.cpu_ms,
                s.elapsed_ms, s.percent(), goal, s.percent() < goal ? "met" : "NOT met");
    std::printf("    wake-ups (context switches) %lld, bytes sent to the terminal %zu\n", s.wakeups, s.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary;
    if (argc > 1) {
        binary = std::filesystem::absolute(argv[1]).string();
    } else {
        std::error_code ec;
        binary = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "fifteen-tour")
                     .string();
    }
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    bench::PtyGame tour(binary, "xterm-256color", 80, 25);
    if (tour.read_until_quiet(3000, 500) == 0) {
        std::fprintf(stderr, "%s showed nothing\n", binary.c_str());
        return 1;
    }
    std::printf("fifteen-tour's menu loop (GetResponce) in an 80x25 pseudo-terminal, %d s each:\n", seconds);
    const Share rest = measure(tour, seconds);
    print("  mouse at rest", rest, 2.0);

    tour.send("\033[<0;2;1M");  // left button pressed on the first title, held
    const Share held = measure(tour, seconds);
    tour.send("\033[<0;2;1m");  // and let go
    print("  button held on a title", held, 10.0);
    tour.read_until_quiet(500, 200);
    return 0;
}
