// CPU and system calls per accepted move in a terminal: the real fifteen in
// an 80x25 pseudo-terminal (TERM=xterm-256color), Down and Up alternating,
// against the floor measured in the same run: a program on a terminal of
// its own that waits for input, reads a key's bytes and writes 46 bytes
// back, as little as any program can do for a move.
//
// CPU: the scheduler's time of the main thread (the one that reads keys and
// paints; the audio device's thread is not the move's), the median of the
// moves, the game's and the floor's taken in turn; and the whole process's
// on average, from /proc/<pid>/task/*/schedstat. System calls: strace -c
// attached to the main thread for a second run of moves.
//
//   [FIFTEEN_BENCH_CPU=n] terminal_move_cpu_bench [path/to/fifteen] [moves]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/move_floor.h"
#include "bench/pty_game.h"

namespace {

const char* const kDown = "\033OB";  // application cursor keys (the keypad is on)
const char* const kUp = "\033OA";

// Time on a CPU of one thread, in nanoseconds.
long long thread_ns(pid_t pid, pid_t tid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat");
    long long ns = -1;
    in >> ns;
    return ns;
}

// Sends moves to whatever is on `master`, each answered before the next.
struct Driver {
    virtual ~Driver() = default;
    virtual pid_t pid() const = 0;
    virtual void send(const char* bytes) = 0;
    virtual std::size_t answer() = 0;  // the bytes of the answer
};

struct GameDriver : Driver {
    bench::PtyGame& game;
    explicit GameDriver(bench::PtyGame& g) : game(g) {}
    pid_t pid() const override { return game.pid(); }
    void send(const char* bytes) override { game.send(bytes); }
    std::size_t answer() override { return game.read_until_quiet(1000, 3); }
};

struct FloorDriver : Driver {
    bench::FloorOnPty floor;
    explicit FloorDriver(const bench::PtyChild& c) : floor{c} {}
    pid_t pid() const override { return floor.child.pid; }
    void send(const char* bytes) override { floor.send(bytes); }
    std::size_t answer() override { return floor.answer(); }
};

struct Run {
    double main_us = 0;     // CPU of the main thread per move (median)
    double process_us = 0;  // CPU of every thread per move (mean)
    double bytes = 0;       // written per move
};

// One move: the key sent, its answer read; the main thread's CPU it took.
double one_move(Driver& d, int i, std::size_t& bytes) {
    const long long before = thread_ns(d.pid(), d.pid());
    d.send(i % 2 == 0 ? kDown : kUp);
    bytes += d.answer();
    return (thread_ns(d.pid(), d.pid()) - before) / 1000.0;
}

// The game's and the floor's moves taken in turn, so that both meet the
// same load of the machine; medians, which a neighbour's burst does not move.
void moves_in_turn(Driver& a, Run& ra, Driver& b, Run& rb, int count) {
    std::vector<double> sa, sb;
    std::size_t bytes_a = 0, bytes_b = 0;
    const long long all_a = bench::process_cpu(a.pid()).ns, all_b = bench::process_cpu(b.pid()).ns;
    for (int i = 0; i < count; ++i) {
        sa.push_back(one_move(a, i, bytes_a));
        sb.push_back(one_move(b, i, bytes_b));
    }
    ra.main_us = bench::median(sa);
    rb.main_us = bench::median(sb);
    ra.process_us = (bench::process_cpu(a.pid()).ns - all_a) / 1000.0 / count;
    rb.process_us = (bench::process_cpu(b.pid()).ns - all_b) / 1000.0 / count;
    ra.bytes = static_cast<double>(bytes_a) / count;
    rb.bytes = static_cast<double>(bytes_b) / count;
}

void moves(Driver& d, int count) {
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        d.send(i % 2 == 0 ? kDown : kUp);
        bytes += d.answer();
    }
}

// System calls of the main thread per move, counted by strace; -1 without strace.
double system_calls_per_move(Driver& d, int count) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) return -1;
    char path[] = "/tmp/fifteen-strace-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1;
    close(fd);
    const std::string pid = std::to_string(d.pid());
    const pid_t tracer = fork();
    if (tracer == 0) {
        execlp("strace", "strace", "-qq", "-c", "-o", path, "-p", pid.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Attached once the kernel names a tracer.
    for (int i = 0; i < 300; ++i) {
        std::ifstream status("/proc/" + pid + "/status");
        std::string line;
        bool traced = false;
        while (std::getline(status, line))
            if (line.rfind("TracerPid:", 0) == 0) traced = std::atoi(line.c_str() + 10) != 0;
        if (traced) break;
        poll(nullptr, 0, 10);
    }
    moves(d, count);
    kill(tracer, SIGINT);
    waitpid(tracer, nullptr, 0);
    std::ifstream in(path);
    std::string line;
    long long calls = -1;
    while (std::getline(in, line)) {
        if (line.find(" total") == std::string::npos) continue;
        std::istringstream words(line);
        double percent = 0, seconds = 0;
        long long usecs = 0;
        words >> percent >> seconds >> usecs >> calls;
    }
    unlink(path);
    return calls < 0 ? -1 : static_cast<double>(calls) / count;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = bench::fifteen_path(argc, argv);
    const int count = argc > 2 ? std::max(20, std::atoi(argv[2])) : 500;

    bench::PtyGame game(binary, "xterm-256color", 80, 25);
    if (bench::reach_board(game) == 0) {
        std::fprintf(stderr, "%s showed no board (is it the game?)\n", binary.c_str());
        return 1;
    }
    GameDriver game_driver(game);
    const bench::PtyChild child = bench::fork_on_pty(bench::floor_program);
    if (child.pid < 0) return 1;
    FloorDriver floor_driver(child);
    // FIFTEEN_BENCH_CPU=n: both on core n, so that neither meets a cache
    // or a clock the other did not (a busy machine moves them around).
    if (const int cpu = bench::chosen_cpu(); cpu >= 0) bench::pin_to_cpu(cpu, {game.pid(), child.pid});
    moves(game_driver, 20);  // warm: the first moves page code in
    moves(floor_driver, 20);
    Run played, floor;
    moves_in_turn(game_driver, played, floor_driver, floor, count);
    const double game_calls = system_calls_per_move(game_driver, std::min(count, 200));
    const double floor_calls = system_calls_per_move(floor_driver, std::min(count, 200));
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);

    std::printf("CPU per move in a terminal: %s, TERM=xterm-256color, 80x25, %d moves (Down/Up alternating)\n",
                binary.c_str(), count);
    std::printf("  moves of the game and of the floor taken in turn; CPU of the main thread, median of the moves\n");
    std::printf("  floor (wait, read the key, write %zu bytes): %.1f us a move, %.1f bytes\n", bench::kMoveBytes,
                floor.main_us, floor.bytes);
    std::printf("  fifteen: %.1f us a move (%.2fx the floor), whole process %.1f us on average, %.1f bytes\n",
                played.main_us, played.main_us / floor.main_us, played.process_us, played.bytes);
    if (game_calls < 0) {
        std::printf("  system calls: strace not found, not counted\n");
    } else {
        std::printf("  system calls a move (main thread, strace -c): fifteen %.2f, floor %.2f\n", game_calls,
                    floor_calls);
    }
    const bool cpu_met = played.main_us <= 1.5 * floor.main_us;
    const bool calls_met = game_calls >= 0 && game_calls <= 4.0;
    std::printf("  goal: within 1.5x the floor -> %s; at most 4 system calls a move -> %s\n",
                cpu_met ? "met" : "NOT met", game_calls < 0 ? "not counted" : calls_met ? "met" : "NOT met");
    return 0;
}
