// The real `fifteen` executable run in a pseudo-terminal, for benchmarks that
// measure what it writes to the terminal and what it costs while it waits.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline long long monotonic_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

inline long long monotonic_us() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

// The middle of the values (of an even count, the upper of the two middle
// ones); 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The fifteen binary: the first argument, else the one built beside bench/.
inline std::string fifteen_path(int argc, char** argv) {
    // Absolute, since the game is started in a directory of its own.
    if (argc > 1) return std::filesystem::absolute(argv[1]).string();
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "fifteen").string();
}

class PtyGame {
public:
    // Starts binary in a fresh directory (the game keeps its files in the
    // current one) on a terminal of columns x rows of type term.
    PtyGame(const std::string& binary, const char* term, int columns, int rows) {
        char dir_template[] = "/tmp/fifteen-bench-XXXXXX";
        if (!mkdtemp(dir_template)) throw std::runtime_error("mkdtemp failed");
        dir_ = dir_template;
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(126);
            setenv("TERM", term, 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("ESCDELAY");
            execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~PtyGame() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            drain_for(200);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    PtyGame(const PtyGame&) = delete;
    PtyGame& operator=(const PtyGame&) = delete;

    pid_t pid() const { return pid_; }

    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = write(master_, bytes.data(), bytes.size());
            if (n <= 0) throw std::runtime_error("write to the terminal failed");
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Bytes the program writes within the next ms milliseconds.
    std::size_t drain_for(int ms) {
        std::size_t total = 0;
        const long long end = monotonic_ms() + ms;
        for (long long now = monotonic_ms(); now < end; now = monotonic_ms()) {
            const std::size_t n = read_some(static_cast<int>(end - now));
            if (n == kClosed) break;
            total += n;
        }
        return total;
    }

    // Bytes the program writes until it has been quiet for quiet_ms, waiting
    // at most first_ms for it to start.
    std::size_t read_until_quiet(int first_ms, int quiet_ms) {
        std::size_t total = 0;
        int wait = first_ms;
        for (;;) {
            const std::size_t n = read_some(wait);
            if (n == 0 || n == kClosed) return total;
            total += n;
            wait = quiet_ms;
        }
    }

    void resize(int columns, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &ws);
    }

    const std::string& last_output() const { return last_; }
    // Everything the program has written so far.
    const std::string& all_output() const { return all_; }

private:
    static constexpr std::size_t kClosed = static_cast<std::size_t>(-1);

    // One read, after waiting up to ms for output: bytes read, 0 on time-out.
    std::size_t read_some(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return 0;
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return kClosed;
        last_.assign(buffer, static_cast<std::size_t>(n));
        all_ += last_;
        return static_cast<std::size_t>(n);
    }

    std::string dir_;
    pid_t pid_ = -1;
    int master_ = -1;
    std::string last_;
    std::string all_;
};

// User + system CPU of this process so far, in seconds.
inline double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A child process on an 80 x 25 pseudo-terminal of its own, with a pipe on
// which it reports its own measurements to the parent.
struct PtyChild {
    pid_t pid = -1;
    int master = -1;  // the terminal's other end
    int report = -1;  // read end of the child's report pipe
};

// Forks; the child runs body(write end of the report pipe) on the terminal,
// and body must end the child itself (_exit). Returns pid -1 on failure.
inline PtyChild fork_on_pty(void (*body)(int report)) {
    PtyChild c;
    int report[2];
    if (pipe(report) != 0) return c;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    c.pid = forkpty(&c.master, nullptr, nullptr, &size);
    if (c.pid < 0) {
        std::perror("forkpty");
        close(report[0]);
        close(report[1]);
        return c;
    }
    if (c.pid == 0) {
        close(report[0]);
        body(report[1]);
        _exit(0);
    }
    close(report[1]);
    c.report = report[0];
    return c;
}

// utime + stime of a process in clock ticks, from /proc/<pid>/stat.
inline long long cpu_ticks(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char line[2048];
    const bool ok = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!ok) return -1;
    // Fields after the command name (which may hold spaces) start after ')'.
    const char* p = std::strrchr(line, ')');
    if (!p) return -1;
    long long utime = 0, stime = 0;
    // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &utime, &stime) != 2)
        return -1;
    return utime + stime;
}

struct ProcessCpu {
    long long ns = 0;       // time on a CPU, all threads
    long long wakeups = 0;  // times a thread was switched to
};

// What the scheduler counted for every thread of a process (finer than the
// clock ticks of /proc/<pid>/stat).
inline ProcessCpu process_cpu(pid_t pid) {
    ProcessCpu total;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return {-1, -1};
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        long long ns = 0, wait_ns = 0, slices = 0;
        if (in >> ns >> wait_ns >> slices) {
            total.ns += ns;
            total.wakeups += slices;
        }
    }
    closedir(d);
    return total;
}

// Voluntary plus involuntary context switches: how often the process woke.
inline long long context_switches(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char line[256];
    long long total = 0;
    while (std::fgets(line, sizeof line, f)) {
        long long n = 0;
        if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &n) == 1 ||
            std::sscanf(line, "nonvoluntary_ctxt_switches: %lld", &n) == 1)
            total += n;
    }
    std::fclose(f);
    return total;
}

// Starts the game and brings it to its board: the splash bar runs, a key
// dismisses it, the board appears. Returns the bytes of that first board frame.
inline std::size_t reach_board(PtyGame& game) {
    game.drain_for(2500);  // the splash bar takes 1.5 s, then waits for a key
    game.send(" ");
    return game.read_until_quiet(2000, 500);
}

}  // namespace bench
