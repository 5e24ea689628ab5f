// CPU while moving_txt slides its two lines across the graphics screen on
// the terminal backend, in an 80x25 pseudo-terminal with a real clock: 670
// steps of 5 ms. The bench is the terminal's other end: it drains what the
// program writes and, with "sixel", answers the device attributes query as a
// sixel terminal (VT340-like) would, so that both views are measured.
//
// Prints: the run's length, per cent of one core (the child's user + system
// time over its wall time), and the bytes written to the terminal.
//
// Usage: graphics_moving_cpu_bench [sixel]
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/pty_game.h"
#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/terminal_backend.h"
#include "tools/tools.h"

namespace {

using Clock = std::chrono::steady_clock;

// The child, on the pseudo-terminal: opens the graphics screen, runs the
// slide once to its end and reports its wall and CPU time on `report`.
[[noreturn]] void run_slide(int report) {
    double wall = 0, cpu = 0;
    {
        auto terminal = pc::make_terminal_backend();
        pc::set_backend(terminal.get());
        pc::initgraph(nullptr, nullptr, "");
        pc::setfillstyle(pc::SOLID_FILL, 1);
        pc::bar(0, 0, 639, 479);
        pc::setbkcolor(1);
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
        pc::delay(300);  // the first frame is out, the terminal has answered
        const auto start = Clock::now();
        const double cpu_start = bench::cpu_seconds();
        try {
            moving_txt(150, 260, "The fifteen puzzle", "slides in from the right", 14);
        } catch (...) {
        }
        cpu = bench::cpu_seconds() - cpu_start;
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        pc::closegraph();
        pc::set_backend(nullptr);
    }
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%f %f\n", wall, cpu);
    if (write(report, line, static_cast<std::size_t>(n)) != n) _exit(2);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool sixel = argc > 1 && std::strcmp(argv[1], "sixel") == 0;
    setenv("TERM", "xterm-256color", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("TMUX");
    const bench::PtyChild forked = bench::fork_on_pty(run_slide);
    if (forked.pid < 0) return 1;
    const pid_t child = forked.pid;
    const int master = forked.master;
    const int report_fd = forked.report;

    // Drain the terminal until the child reports; answer its queries.
    std::size_t bytes = 0;
    std::string tail;
    std::string text;
    char buf[65536];
    for (;;) {
        pollfd p[2] = {{master, POLLIN, 0}, {report_fd, POLLIN, 0}};
        if (poll(p, 2, 1000) <= 0) continue;
        if (p[0].revents & POLLIN) {
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                bytes += static_cast<std::size_t>(n);
                tail = tail.substr(tail.size() > 8 ? tail.size() - 8 : 0) + std::string(buf, static_cast<std::size_t>(n));
                if (tail.find("\x1b[c") != std::string::npos) {
                    const char* answer = sixel ? "\x1b[?62;4;6c" : "\x1b[?1;2c";
                    if (write(master, answer, std::strlen(answer)) < 0) std::perror("write");
                    tail.clear();
                }
            }
        }
        if (p[1].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(report_fd, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
            if (text.find('\n') != std::string::npos) break;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    double wall = 0, cpu = 0;
    if (std::sscanf(text.c_str(), "%lf %lf", &wall, &cpu) != 2) {
        std::fprintf(stderr, "the slide did not run\n");
        return 1;
    }
    std::printf("moving_txt, 670 steps of 5 ms, terminal backend in an 80x25 pseudo-terminal, %s view\n",
                sixel ? "sixel" : "half-block");
    std::printf("run:            %.3f s   (nominal 3.350 s)\n", wall);
    std::printf("CPU:            %.2f %% of one core   (goal < 5 %%)  [%.1f ms CPU in %.1f ms]\n",
                100.0 * cpu / wall, cpu * 1000.0, wall * 1000.0);
    std::printf("terminal bytes: %zu in all (%.0f per second)\n", bytes, static_cast<double>(bytes) / wall);
    return 0;
}
