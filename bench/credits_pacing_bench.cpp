// Pacing and CPU of the credits screen on the terminal backend, with a real
// clock. The bench runs about(3, 800, 2, 14, 0) in a pseudo-terminal of
// 80x25, types the access phrase into it, lets one whole rise (23 steps)
// play and presses a key during the first step of the next rise.
//
// Each step of mode 3 starts its tone with sound(); a backend wrapped around
// the terminal backend stamps every tone start on the monotonic clock, so
// the interval between two stamps is the length of one step. CPU is the
// child's user + system time (getrusage) over the same span.
//
// Prints: mean and worst deviation of a step from 800 ms, the rise's total
// length, per cent of one core, and the bytes written to the terminal.
//
// Usage: credits_pacing_bench [audio]   (audio: e.g. dummy, to include an
// SDL audio thread's cost; default: the machine's own output, if any)
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/pty_game.h"
#include "platform/backend.h"
#include "platform/terminal/terminal_backend.h"
#include "tools/access_phrase.h"
#include "tools/tools.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDilay = 800;
constexpr int kStepsPerRise = 23;
constexpr auto kStopAfter = std::chrono::milliseconds(kDilay * kStepsPerRise + kDilay / 2);

// Forwards everything to the terminal backend; notes when each tone starts.
class StampingBackend final : public pc::Backend {
public:
    explicit StampingBackend(pc::Backend& inner) : inner_(inner) {}

    void present(const pc::FrameView& frame) override { inner_.present(frame); }
    void connect(pc::EventSink& sink) override { inner_.connect(sink); }
    void wait(std::int64_t deadline_us, const pc::WaitView& view) override { inner_.wait(deadline_us, view); }
    std::int64_t now_us() override { return inner_.now_us(); }
    void tone(int hz) override {
        if (hz > 0) {
            starts.push_back(Clock::now());
            cpu.push_back(bench::cpu_seconds());
        }
        inner_.tone(hz);
    }

    std::vector<Clock::time_point> starts;
    std::vector<double> cpu;

private:
    pc::Backend& inner_;
};

// The child, on the pseudo-terminal: runs the credits, reports on `report`.
[[noreturn]] void run_credits(int report) {
    auto terminal = pc::make_terminal_backend();
    StampingBackend stamping(*terminal);
    pc::set_backend(&stamping);
    if (write(report, "R", 1) != 1) _exit(2);  // ready for the phrase
    try {
        about(3, kDilay, 2, 14, 0);
    } catch (...) {
    }
    pc::set_backend(nullptr);
    terminal.reset();  // hands the terminal back

    std::string out;
    char line[96];
    for (std::size_t k = 0; k + 1 < stamping.starts.size(); ++k) {
        const double ms =
            std::chrono::duration<double, std::milli>(stamping.starts[k + 1] - stamping.starts[k]).count();
        std::snprintf(line, sizeof line, "step %f %f\n", ms, stamping.cpu[k + 1] - stamping.cpu[k]);
        out += line;
    }
    if (write(report, out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(2);
    _exit(0);
}

// The parent: keeps the terminal's output drained (a full pseudo-terminal
// would block the child), types when told to, and counts the bytes.
struct Terminal {
    int master;
    std::size_t bytes = 0;

    void drain_for(std::chrono::milliseconds span) {
        const auto until = Clock::now() + span;
        char buf[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return;
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return;  // the child closed the terminal
            bytes += static_cast<std::size_t>(n);
        }
    }
    void type(const std::string& keys) {
        if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) setenv("SDL_AUDIODRIVER", argv[1], 1);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("ESCDELAY");

    const bench::PtyChild forked = bench::fork_on_pty(run_credits);
    if (forked.pid < 0) return 1;
    const pid_t child = forked.pid;
    const int master = forked.master;
    const int report_fd = forked.report;

    Terminal term{master};
    char ready = 0;
    pollfd p{report_fd, POLLIN, 0};
    while (poll(&p, 1, 0) == 0) term.drain_for(std::chrono::milliseconds(20));
    if (read(report_fd, &ready, 1) != 1 || ready != 'R') {
        std::fprintf(stderr, "the credits did not start\n");
        return 1;
    }
    term.drain_for(std::chrono::milliseconds(200));  // the "?" prompt is up
    const std::size_t bytes_before = term.bytes;
    term.type(std::string(kAccessPhrase) + "\r");
    term.drain_for(kStopAfter);
    const std::size_t bytes_animating = term.bytes - bytes_before;
    term.type(" ");
    term.drain_for(std::chrono::milliseconds(kDilay + 500));

    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(report_fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(child, &status, 0);

    std::vector<double> steps, cpu;
    for (const char* at = text.c_str(); (at = std::strstr(at, "step ")) != nullptr; ++at) {
        double ms, s;
        if (std::sscanf(at, "step %lf %lf", &ms, &s) == 2) {
            steps.push_back(ms);
            cpu.push_back(s);
        }
    }
    if (steps.size() < kStepsPerRise) {
        std::fprintf(stderr, "only %zu steps measured\n", steps.size());
        return 1;
    }

    double sum_dev = 0, worst = 0, total = 0, cpu_total = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double dev = std::abs(steps[k] - kDilay);
        sum_dev += dev;
        worst = std::max(worst, dev);
        total += steps[k];
        cpu_total += cpu[k];
    }
    double rise = 0;
    for (int k = 0; k < kStepsPerRise; ++k) rise += steps[k];

    std::printf("credits mode 3, dilay %d ms, terminal backend in an 80x25 pseudo-terminal, audio %s\n",
                kDilay, argc > 1 ? argv[1] : "(machine default)");
    std::printf("steps measured:            %zu (tone start to tone start)\n", steps.size());
    std::printf("mean deviation from 800 ms: %.3f ms\n", sum_dev / steps.size());
    std::printf("worst deviation:            %.3f ms   (goal < 5 ms)\n", worst);
    std::printf("one rise of 23 steps:       %.1f ms   (nominal 18400 ms)\n", rise);
    std::printf("CPU while animating:        %.3f %% of one core   (goal < 2 %%)  [%.1f ms CPU in %.1f ms]\n",
                100.0 * cpu_total / (total / 1000.0), cpu_total * 1000.0, total);
    std::printf("each step, ms:");
    for (double s : steps) std::printf(" %.2f", s);
    std::printf("\n");
    std::printf("terminal output:            %zu bytes over the animation, %.0f bytes per step\n",
                bytes_animating, static_cast<double>(bytes_animating) / steps.size());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
