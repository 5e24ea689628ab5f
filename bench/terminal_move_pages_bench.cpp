// Memory pages a move touches in a terminal: the real fifteen in an 80x25
// pseudo-terminal (TERM=xterm-256color), Down and Up alternating, beside the
// floor (a program that reads the key and writes a move's bytes).
//
// A program that sleeps between keys finds little of itself in the caches
// and the address translation buffers when it wakes: every page it touches
// then costs a walk of the page tables (two levels of them on a virtual
// machine) and every line a fetch, so the pages a move touches measure its
// cost beside the floor's better than its instructions do.
//
// How: before each move the process's pages are marked unreferenced
// (/proc/PID/clear_refs), after it /proc/PID/smaps says how many were
// referenced since, counted per kind: the program's own code, its own data
// (its data sections, heap, stack and anonymous memory), and the shared
// libraries (their pages are shared with other processes, which may mark
// them too: their median is given). A page can go uncounted when its
// translation outlived the clearing, never counted twice, so the largest
// of the moves is the figure of the program's own pages.
//
//   [FIFTEEN_BENCH_CPU=n] terminal_move_pages_bench [path/to/fifteen] [moves]
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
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

enum Kind { kOwnCode, kOwnData, kLibraryCode, kLibraryData, kKinds };
const char* const kKindNames[kKinds] = {"own code", "own data", "library code", "library data"};

using Pages = std::array<long, kKinds>;

// The pages of each kind referenced since the last clear_refs.
Pages referenced_pages(pid_t pid, const std::string& executable) {
    Pages pages{};
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    int kind = -1;
    while (std::getline(smaps, line)) {
        if (line.rfind("Referenced:", 0) == 0) {
            if (kind >= 0) pages[kind] += std::atol(line.c_str() + 11) / 4;  // kB of 4 KiB pages
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]".
        std::istringstream words(line);
        std::string range, perms, offset, dev, inode, path;
        if (!(words >> range >> perms >> offset >> dev >> inode) || range.find('-') == std::string::npos) continue;
        words >> path;
        const bool code = perms.find('x') != std::string::npos;
        if (path == "[vsyscall]" || path == "[vdso]" || path == "[vvar]" || path.rfind("[vvar", 0) == 0) {
            kind = -1;  // the kernel's, the same for every program
        } else if (path.empty() || path == executable || path[0] == '[') {
            kind = code ? kOwnCode : kOwnData;  // heap, stack, anonymous memory
        } else {
            kind = code ? kLibraryCode : kLibraryData;
        }
    }
    return pages;
}

bool clear_references(pid_t pid) {
    std::ofstream out("/proc/" + std::to_string(pid) + "/clear_refs");
    out << "1";
    return static_cast<bool>(out.flush());
}

// Clearing a page's referenced mark leaves its translation where the CPU
// keeps it, and a page whose translation is still kept is not marked when
// touched again: so the bench and the measured program share one CPU, and
// between the clearing and the move the bench reads from and runs code on
// a page each of more memory than the CPU keeps translations for (of
// data and of code, kept apart).
void push_out_translations() {
    static constexpr std::size_t kPages = 8192;  // 32 MiB
    static char* const memory = [] {
        void* m = mmap(nullptr, kPages * 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) {
            std::perror("mmap");
            std::exit(1);
        }
        char* bytes = static_cast<char*>(m);
        for (std::size_t i = 0; i < kPages; ++i) bytes[i * 4096] = static_cast<char>(0xC3);  // ret
        return bytes;
    }();
    volatile char sink = 0;
    for (std::size_t i = 0; i < kPages; ++i) {
        sink = static_cast<char>(sink + memory[i * 4096 + 64]);
        reinterpret_cast<void (*)()>(memory + i * 4096)();
    }
}

struct Figures {
    Pages largest{}, median{};
    double bytes = 0;
};

// Each move: references cleared, the translations pushed out, the key, its
// answer, the pages counted.
template <class Send, class Answer>
Figures measure(pid_t pid, const std::string& executable, int count, Send send, Answer answer) {
    std::vector<Pages> moves;
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        if (!clear_references(pid)) {
            std::fprintf(stderr, "cannot write /proc/%d/clear_refs\n", static_cast<int>(pid));
            std::exit(1);
        }
        push_out_translations();
        send(i % 2 == 0 ? kDown : kUp);
        bytes += answer();
        moves.push_back(referenced_pages(pid, executable));
    }
    Figures f;
    for (int k = 0; k < kKinds; ++k) {
        std::vector<long> v;
        for (const Pages& p : moves) v.push_back(p[k]);
        std::sort(v.begin(), v.end());
        f.largest[k] = v.back();
        f.median[k] = v[v.size() / 2];
    }
    f.bytes = static_cast<double>(bytes) / count;
    return f;
}

// The program's own pages, the largest of the moves; the libraries' pages,
// which other processes may mark referenced too, the median.
void print(const char* who, const Figures& f) {
    std::printf("  %-8s own code %3ld, own data %3ld (median %ld, %ld); libraries' code %3ld, data %3ld (median); %.1f bytes a move\n",
                who, f.largest[kOwnCode], f.largest[kOwnData], f.median[kOwnCode], f.median[kOwnData],
                f.median[kLibraryCode], f.median[kLibraryData], f.bytes);
}

std::string executable_of(pid_t pid) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = bench::fifteen_path(argc, argv);
    const int count = argc > 2 ? std::max(10, std::atoi(argv[2])) : 40;

    bench::PtyGame game(binary, "xterm-256color", 80, 25);
    if (bench::reach_board(game) == 0) {
        std::fprintf(stderr, "%s showed no board (is it the game?)\n", binary.c_str());
        return 1;
    }
    bench::FloorOnPty floor{bench::fork_on_pty(bench::floor_program)};
    if (floor.child.pid < 0) return 1;
    // The bench too: its flushing of the cached translations must run where
    // the two programs do. FIFTEEN_BENCH_CPU, or the CPU it starts on.
    const int cpu = bench::chosen_cpu();
    bench::pin_to_cpu(cpu >= 0 ? cpu : sched_getcpu(), {0, game.pid(), floor.child.pid});
    const auto game_send = [&](const char* key) { game.send(key); };
    const auto game_answer = [&] { return game.read_until_quiet(1000, 3); };
    const auto floor_send = [&](const char* key) { floor.send(key); };
    const auto floor_answer = [&] { return floor.answer(); };
    for (int i = 0; i < 20; ++i) {  // warm: the first moves page code in
        game_send(i % 2 == 0 ? kDown : kUp);
        game_answer();
        floor_send(kDown);
        floor_answer();
    }
    const Figures played = measure(game.pid(), executable_of(game.pid()), count, game_send, game_answer);
    const Figures least = measure(floor.child.pid, executable_of(floor.child.pid), count, floor_send, floor_answer);
    kill(floor.child.pid, SIGTERM);
    waitpid(floor.child.pid, nullptr, 0);

    std::printf("4 KiB pages a move touches in a terminal: %s, TERM=xterm-256color, 80x25, %d moves (Down/Up alternating)\n",
                binary.c_str(), count);
    std::printf("  pages referenced from the key to the frame\n");
    print("floor", least);
    print("fifteen", played);
    const long own = played.largest[kOwnCode] + played.largest[kOwnData];
    const long floor_own = least.largest[kOwnCode] + least.largest[kOwnData];
    std::printf("  fifteen's own pages %ld against the floor's %ld (%.1fx)\n", own, floor_own,
                floor_own > 0 ? static_cast<double>(own) / floor_own : 0.0);
    return 0;
}
