// The floor of a move in a terminal: a program on a terminal of its own
// that waits for input, reads a key's bytes and writes a move's bytes back,
// as little as any program can do for a move; and the driver that sends it
// keys and reads its answers, for benchmarks that set a move of the game
// beside it.
#pragma once
#include <poll.h>
#include <sched.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "bench/pty_game.h"

namespace bench {

// The bytes the game writes for a move (terminal_move_bytes_bench).
constexpr std::size_t kMoveBytes = 46;

// The floor: wait, read what came, write a move's bytes.
[[noreturn]] inline void floor_program(int report) {
    close(report);
    // Raw, as the game has its terminal: every byte as it comes, no echo.
    termios raw{};
    tcgetattr(STDIN_FILENO, &raw);
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char buffer[256];
    const std::string move(kMoveBytes, 'x');
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, -1) < 0) continue;
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) _exit(0);
        if (write(STDOUT_FILENO, move.data(), move.size()) < 0) _exit(1);
    }
}

// The CPU FIFTEEN_BENCH_CPU names, or -1 when it names none.
inline int chosen_cpu() {
    const char* cpu = std::getenv("FIFTEEN_BENCH_CPU");
    return cpu && *cpu ? std::atoi(cpu) : -1;
}

// Keeps each process (0: this one) on one CPU, so that the game and the
// floor run under the same caches and clock.
inline void pin_to_cpu(int cpu, std::initializer_list<pid_t> pids) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    for (const pid_t pid : pids) sched_setaffinity(pid, sizeof set, &set);
}

// Sends moves to the floor on its terminal, each answered before the next.
struct FloorOnPty {
    PtyChild child;
    void send(const char* bytes) {
        if (write(child.master, bytes, std::strlen(bytes)) < 0) std::perror("write");
    }
    // The bytes of the answer: all of a move's, then whatever follows within 3 ms.
    std::size_t answer() {
        std::size_t total = 0;
        int wait_ms = 1000;
        for (;;) {
            pollfd p{child.master, POLLIN, 0};
            if (poll(&p, 1, wait_ms) <= 0) return total;
            char buffer[4096];
            const ssize_t n = read(child.master, buffer, sizeof buffer);
            if (n <= 0) return total;
            total += static_cast<std::size_t>(n);
            wait_ms = total >= kMoveBytes ? 3 : 1000;
        }
    }
};

}  // namespace bench
