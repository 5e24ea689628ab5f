// CPU and terminal bytes while moving_txt slides its two lines across the
// graphics screen on the terminal backend, in an 80x25 pseudo-terminal with
// a real clock (670 steps of 5 ms), in each way a terminal can be shown the
// picture (FIFTEEN_PICTURE), against the anchor: a loop that sleeps 5 ms as
// often, on the same terminal, drawing nothing.
//
// Prints, for each: the run's length, per cent of one core (the child's user
// + system time over its wall time) and its ratio to the anchor's, and the
// bytes written to the terminal (in all, per step, per second); and first,
// beside the anchor, the slide's waits alone on the terminal backend
// (nothing drawn), the floor the backend's waiting sets.
//
// Usage: graphics_moving_cpu_bench [MODE...]   (default: every mode)
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/pty_game.h"
#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/terminal_backend.h"
#include "tools/tools.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 670;

[[noreturn]] void report_times(int report, double wall, double cpu) {
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%f %f\n", wall, cpu);
    if (write(report, line, static_cast<std::size_t>(n)) != n) _exit(2);
    _exit(0);
}

// In the child, on the pseudo-terminal: opens the graphics screen (blue,
// a triplex font at size 4), runs `steps` once to its end and reports its
// wall and CPU time on `report`.
void on_graphics_screen(int report, void (*steps)()) {
    double wall = 0, cpu = 0;
    {
        auto terminal = pc::make_terminal_backend();
        pc::set_backend(terminal.get());
        pc::initgraph(nullptr, nullptr, "");
        pc::setfillstyle(pc::SOLID_FILL, 1);
        pc::bar(0, 0, 639, 479);
        pc::setbkcolor(1);
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
        pc::delay(300);  // the first frame is out
        const auto start = Clock::now();
        const double cpu_start = bench::cpu_seconds();
        try {
            steps();
        } catch (...) {
        }
        cpu = bench::cpu_seconds() - cpu_start;
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        pc::closegraph();
        pc::set_backend(nullptr);
    }
    report_times(report, wall, cpu);
}

// The slide.
void run_slide(int report) {
    on_graphics_screen(report, [] { moving_txt(150, 260, "The fifteen puzzle", "slides in from the right", 14); });
}

// The second anchor: the slide's waits alone (a key looked for, 5 ms
// waited, as many times) on the same graphics screen and terminal, nothing
// drawn: what the terminal backend's waiting costs by itself.
void run_waits(int report) {
    on_graphics_screen(report, [] {
        for (int i = 0; i < kSteps && !pc::kbhit(); ++i) pc::delay(5);
    });
}

// The anchor: as many 5 ms sleeps, nothing drawn.
void run_sleeps(int report) {
    const auto start = Clock::now();
    const double cpu_start = bench::cpu_seconds();
    for (int i = 0; i < kSteps; ++i) {
        const timespec five_ms{0, 5000000};
        nanosleep(&five_ms, nullptr);
    }
    report_times(report, std::chrono::duration<double>(Clock::now() - start).count(), bench::cpu_seconds() - cpu_start);
}

struct Run {
    double wall = 0, cpu = 0;
    std::size_t bytes = 0;
    bool ok = false;
};

Run measure(void (*body)(int), const char* mode) {
    if (mode) setenv("FIFTEEN_PICTURE", mode, 1);
    else unsetenv("FIFTEEN_PICTURE");
    Run run;
    const bench::PtyChild forked = bench::fork_on_pty(body);
    if (forked.pid < 0) return run;
    std::string text;
    char buf[65536];
    for (;;) {
        pollfd p[2] = {{forked.master, POLLIN, 0}, {forked.report, POLLIN, 0}};
        if (poll(p, 2, 1000) <= 0) continue;
        if (p[0].revents & POLLIN) {
            const ssize_t n = read(forked.master, buf, sizeof buf);
            if (n > 0) run.bytes += static_cast<std::size_t>(n);
        }
        if (p[1].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(forked.report, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
            if (text.find('\n') != std::string::npos) break;
        }
    }
    waitpid(forked.pid, nullptr, 0);
    close(forked.master);
    close(forked.report);
    run.ok = std::sscanf(text.c_str(), "%lf %lf", &run.wall, &run.cpu) == 2;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("TMUX");
    std::vector<const char*> modes;
    for (int i = 1; i < argc; ++i) modes.push_back(argv[i]);
    if (modes.empty()) modes = {"halfblocks", "quadrants", "sextants", "sixel", "kitty", "iterm"};

    const Run anchor = measure(run_sleeps, nullptr);
    if (!anchor.ok) {
        std::fprintf(stderr, "the sleeping loop did not run\n");
        return 1;
    }
    std::printf("moving_txt, %d steps of 5 ms, terminal backend in an 80x25 pseudo-terminal (goal: within 1.5x the anchor)\n",
                kSteps);
    std::printf("%-12s %8s %9s %8s %10s %9s %10s\n", "picture", "run s", "CPU %", "x anchor", "bytes", "per step",
                "per second");
    const double anchor_pct = 100.0 * anchor.cpu / anchor.wall;
    std::printf("%-12s %8.3f %9.2f %8.2f %10s %9s %10s\n", "anchor", anchor.wall, anchor_pct, 1.0, "-", "-", "-");
    if (const Run waits = measure(run_waits, "quadrants"); waits.ok) {
        const double pct = 100.0 * waits.cpu / waits.wall;
        std::printf("%-12s %8.3f %9.2f %8.2f %10zu %9s %10s\n", "waits only", waits.wall, pct,
                    anchor_pct > 0 ? pct / anchor_pct : 0.0, waits.bytes, "-", "-");
    }
    int failed = 0;
    for (const char* mode : modes) {
        const Run r = measure(run_slide, mode);
        if (!r.ok) {
            std::printf("%-12s did not run\n", mode);
            ++failed;
            continue;
        }
        const double pct = 100.0 * r.cpu / r.wall;
        std::printf("%-12s %8.3f %9.2f %8.2f %10zu %9.0f %10.0f\n", mode, r.wall, pct, anchor_pct > 0 ? pct / anchor_pct : 0.0,
                    r.bytes, static_cast<double>(r.bytes) / kSteps, static_cast<double>(r.bytes) / r.wall);
    }
    return failed ? 1 : 0;
}
