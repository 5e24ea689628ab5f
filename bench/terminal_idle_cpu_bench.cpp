// CPU the game uses while it waits at its board prompt: the real fifteen in
// an 80x25 pseudo-terminal, left alone for 5 seconds; utime + stime (of all
// its threads) from /proc/<pid>/stat before and after, as a share of one core.
//
// With --after-beeps the game first beeps twice: F3 with no saved games shows
// an error box (a beep), a key dismisses it, a second box beeps, a key
// dismisses that; then 3 s pass before the measurement, so that it shows what
// idling costs once the speaker has been used.
//
//   terminal_idle_cpu_bench [path/to/fifteen] [seconds] [--after-beeps]
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/pty_game.h"

namespace {

// Threads of the process, and how many of them are SDL audio device threads
// (named SDLAudioP<n> by the library).
struct Threads {
    int all = 0;
    int audio = 0;
};

Threads threads_of(pid_t pid) {
    Threads t;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return t;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        ++t.all;
        char name[64] = {};
        if (FILE* f = std::fopen((dir + "/" + e->d_name + "/comm").c_str(), "r")) {
            if (!std::fgets(name, sizeof name, f)) name[0] = '\0';
            std::fclose(f);
        }
        if (std::strncmp(name, "SDLAudio", 8) == 0) ++t.audio;
    }
    closedir(d);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    bool after_beeps = false;
    int positional = 1;
    char* args[3] = {argv[0], nullptr, nullptr};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--after-beeps") == 0) after_beeps = true;
        else if (positional < 3) args[positional++] = argv[i];
    }
    const std::string binary = bench::fifteen_path(positional, args);
    const int seconds = positional > 2 ? std::max(1, std::atoi(args[2])) : 5;
    const char* term = "xterm-256color";

    bench::PtyGame game(binary, term, 80, 25);
    if (bench::reach_board(game) == 0) {
        std::fprintf(stderr, "%s showed no board (is it the game?)\n", binary.c_str());
        return 1;
    }
    if (after_beeps) {
        game.send("\033OR");  // F3: "load game" finds no saved games: a box that beeps
        game.read_until_quiet(2000, 400);
        game.send(" ");       // dismissed; the next box beeps in its turn
        game.read_until_quiet(2000, 400);
        const Threads during = threads_of(game.pid());
        game.send(" ");       // dismissed: back at the board
        game.read_until_quiet(2000, 400);
        std::printf("after two beeping boxes: %d audio thread(s) of %d threads while the second box was up\n",
                    during.audio, during.all);
        game.drain_for(3000);
    }

    const Threads before = threads_of(game.pid());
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
    std::printf("idle CPU at the board prompt%s: %s, TERM=%s, 80x25\n",
                after_beeps ? " (3 s after two beeps)" : "", binary.c_str(), term);
    std::printf("  waited %lld ms; CPU %lld ticks of 1/%ld s = %.0f ms (utime+stime, all threads)\n",
                elapsed_ms, ticks, ticks_per_second, cpu_ms);
    std::printf("  wake-ups of the main thread (context switches): %lld; bytes written meanwhile: %zu\n",
                switches_after - switches_before, output);
    std::printf("  threads when the wait began: %d, of which SDL audio threads: %d\n", before.all, before.audio);
    std::printf("  CPU: %.2f%% of one core (goal under 1%%) -> %s\n", percent, percent < 1.0 ? "met" : "NOT met");
    return 0;
}
