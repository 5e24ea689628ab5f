// What it costs to start the game in a terminal, up to its first frame,
// beside a plain ncurses program showing a screen (plain_ncurses_screen,
// built beside this benchmark) started the same way: each is run many
// times, alternately, in an 80x25 pseudo-terminal (TERM=xterm-256color);
// once its first frame has come (the game's blue bar, the plain program's
// last line) and it has been quiet for 5 ms (the program waits), its CPU
// (all threads, from the
// scheduler's counts, exec and dynamic loading included) and its resident
// memory (VmRSS; VmHWM, the peak) are read. Also prints how many shared
// libraries each has mapped then.
//
//   terminal_startup_bench [path/to/fifteen] [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pty_game.h"

namespace {

struct Start {
    double cpu_ms = 0;
    double rss_mb = 0;
    double peak_mb = 0;
    int libraries = 0;
    std::size_t bytes = 0;
};

double status_mb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;  // kB
    }
    return -1;
}

int shared_libraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) files.insert(line.substr(slash));
    }
    return static_cast<int>(files.size());
}

Start start_once(const std::string& binary, const char* frame_marker) {
    bench::PtyGame program(binary, "xterm-256color", 80, 25);
    Start s;
    const long long give_up = bench::monotonic_ms() + 5000;
    while (program.all_output().find(frame_marker) == std::string::npos && bench::monotonic_ms() < give_up)
        program.read_until_quiet(5000, 5);
    if (program.all_output().find(frame_marker) == std::string::npos) return s;  // bytes 0: no frame
    program.read_until_quiet(5, 5);
    s.bytes = program.all_output().size();
    s.cpu_ms = static_cast<double>(bench::process_cpu(program.pid()).ns) / 1e6;
    s.rss_mb = status_mb(program.pid(), "VmRSS");
    s.peak_mb = status_mb(program.pid(), "VmHWM");
    s.libraries = shared_libraries(program.pid());
    return s;
}

struct Summary {
    double cpu_ms, rss_mb, peak_mb;
    int libraries;
    std::size_t bytes;
};

Summary summarise(const std::vector<Start>& runs) {
    std::vector<double> cpu, rss, peak;
    for (const Start& s : runs) {
        cpu.push_back(s.cpu_ms);
        rss.push_back(s.rss_mb);
        peak.push_back(s.peak_mb);
    }
    return {bench::median(cpu), bench::median(rss), bench::median(peak), runs.back().libraries, runs.back().bytes};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string game = bench::fifteen_path(argc, argv);
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 21;
    std::error_code ec;
    const std::string plain =
        (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "plain_ncurses_screen").string();

    std::vector<Start> game_runs, plain_runs;
    for (int i = 0; i < runs; ++i) {
        game_runs.push_back(start_once(game, "\033[44m"));  // the start screen's blue bar
        plain_runs.push_back(start_once(plain, "press any key to leave"));
        if (game_runs.back().bytes == 0 || plain_runs.back().bytes == 0) {
            std::fprintf(stderr, "a program showed no first frame (%s, %s)\n", game.c_str(), plain.c_str());
            return 1;
        }
    }
    const Summary g = summarise(game_runs);
    const Summary p = summarise(plain_runs);
    std::printf("start-up to the first frame in an 80x25 pseudo-terminal (TERM=xterm-256color), median of %d runs\n",
                runs);
    std::printf("  %-22s %8s %9s %9s %10s %12s\n", "", "CPU ms", "RSS MB", "peak MB", "libraries", "first bytes");
    std::printf("  %-22s %8.2f %9.2f %9.2f %10d %12zu\n", "fifteen", g.cpu_ms, g.rss_mb, g.peak_mb, g.libraries,
                g.bytes);
    std::printf("  %-22s %8.2f %9.2f %9.2f %10d %12zu\n", "plain ncurses program", p.cpu_ms, p.rss_mb, p.peak_mb,
                p.libraries, p.bytes);
    const double cpu_ratio = g.cpu_ms / p.cpu_ms;
    std::printf("  CPU: %.2fx the plain program's (goal at most 1.3x) -> %s\n", cpu_ratio,
                cpu_ratio <= 1.3 ? "met" : "NOT met");
    std::printf("  RSS: %.2fx the plain program's; %.2f MB (goal under 4 MB) -> %s\n", g.rss_mb / p.rss_mb, g.rss_mb,
                g.rss_mb < 4.0 ? "met" : "NOT met");
    return 0;
}
