// What a program that only polls for keys costs, and how soon it sees one:
// bench/poll_only_program (`while (!kbhit()) {}` on the terminal backend) in
// an 80x25 pseudo-terminal.
//
//   CPU: its time on a processor (/proc/<pid>/schedstat, nanoseconds) over
//   5 s of polling, as a share of one core (goal: under 1 %), and how often
//   it woke (context switches per second).
//   Latency: 30 keys, typed at uneven moments; for each, the time from the
//   write to the terminal to the byte the program sends on a pipe when a
//   poll sees the key (goal: under 15 ms).
//   Scripted backend: a million kbhit() polls of an unchanged screen; the
//   emulated time they take, the frames recorded, and CPU per poll.
//
//   poll_cpu_bench [path/to/poll_only_program] [seconds]
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/pty_game.h"
#include "platform/console/console.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"

namespace {

std::string program_path(int argc, char** argv) {
    if (argc > 1) return std::filesystem::absolute(argv[1]).string();
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "poll_only_program").string();
}

// A million polls on the scripted backend: emulated microseconds they took,
// frames recorded, and CPU nanoseconds per poll.
void scripted_million_polls() {
    constexpr int kPolls = 1'000'000;
    pc::ScriptedBackend backend;
    pc::HostedMachine host(backend);
    pc::printf("polling");
    timespec a{}, b{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    for (int i = 0; i < kPolls; ++i) pc::kbhit();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    const double ns = (b.tv_sec - a.tv_sec) * 1e9 + (b.tv_nsec - a.tv_nsec);
    std::printf("scripted:       %d polls took %.3f s of emulated time, recorded %zu frame(s), %.0f ns CPU per poll\n",
                kPolls, backend.now_us() / 1e6, backend.frames().size(), ns / kPolls);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = program_path(argc, argv);
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    int report[2];
    if (pipe(report) != 0) return 1;
    setenv("POLL_REPORT_FD", std::to_string(report[1]).c_str(), 1);

    bench::PtyGame game(program, "xterm-256color", 80, 25);
    close(report[1]);
    game.drain_for(500);  // start-up and the first frame

    // --- CPU while it only polls ---
    const long long cpu0 = bench::process_cpu(game.pid()).ns, ticks0 = bench::cpu_ticks(game.pid());
    const long long switches0 = bench::context_switches(game.pid());
    const long long t0 = bench::monotonic_us();
    const std::size_t bytes = game.drain_for(seconds * 1000);
    const long long t1 = bench::monotonic_us();
    const long long cpu1 = bench::process_cpu(game.pid()).ns, ticks1 = bench::cpu_ticks(game.pid());
    const long long switches1 = bench::context_switches(game.pid());
    if (cpu0 < 0 || cpu1 < 0) {
        std::fprintf(stderr, "the program is not running (%s)\n", program.c_str());
        return 1;
    }
    const double span_s = (t1 - t0) / 1e6;
    const double cpu_pct = 100.0 * (cpu1 - cpu0) / 1e9 / span_s;

    // --- key press to the poll that sees it ---
    std::vector<double> latencies_ms;
    for (int k = 0; k < 30; ++k) {
        game.drain_for(20 + (k * 7) % 23);  // lands at a different moment of the frame each time
        const long long pressed = bench::monotonic_us();
        game.send("a");
        pollfd p{report[0], POLLIN, 0};
        if (poll(&p, 1, 1000) != 1) {
            std::fprintf(stderr, "key %d was never seen\n", k);
            return 1;
        }
        const long long seen = bench::monotonic_us();
        char byte;
        if (read(report[0], &byte, 1) != 1) return 1;
        latencies_ms.push_back((seen - pressed) / 1000.0);
    }
    game.send("q");
    game.drain_for(200);

    std::sort(latencies_ms.begin(), latencies_ms.end());
    double sum = 0;
    for (double l : latencies_ms) sum += l;
    std::printf("poll-only loop (kbhit) on the terminal backend, 80x25 pseudo-terminal, %.2f s\n", span_s);
    std::printf("CPU:            %.3f %% of one core   (goal < 1 %%)  [%.2f ms on a processor; %lld clock ticks]\n",
                cpu_pct, (cpu1 - cpu0) / 1e6, ticks1 - ticks0);
    std::printf("wake-ups:       %.0f per second (context switches)\n", (switches1 - switches0) / span_s);
    std::printf("terminal output while polling: %zu bytes\n", bytes);
    std::printf("key to poll:    mean %.3f ms, median %.3f ms, worst %.3f ms over %zu keys   (goal < 15 ms)\n",
                sum / latencies_ms.size(), latencies_ms[latencies_ms.size() / 2], latencies_ms.back(),
                latencies_ms.size());
    scripted_million_polls();
    return 0;
}
