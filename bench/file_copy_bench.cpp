// fcopy of a 100 MB file against `cp` of the same file (warm cache, the
// copy's target removed before each run), medians of 5 runs; the copy is
// checked byte for byte. Runs in a fresh directory under /tmp.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"
#include "tools/tools.h"

// Writes a pseudo-random orig.dat, times fcopy and then a spawned cp on it, and prints both
// medians and their ratio. The helpers share the relative names orig.dat and copy.dat, so main
// must enter the new directory before calling them. The exit status reflects whether fcopy's copy
// was exact, not whether the speed goal was met.
extern char** environ;

namespace {

constexpr std::size_t kBytes = 100u * 1000 * 1000;
constexpr int kRuns = 5;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double timed(const std::function<void()>& body) {
    std::vector<double> samples;
    for (int i = 0; i < kRuns; ++i) {
        // Done before the clock starts, so the deletion isn't timed; a missing copy.dat, as on the
        // first run, is no error.
        std::filesystem::remove("copy.dat");
        const double start = now_ms();
        body();
        samples.push_back(now_ms() - start);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void run_cp() {
    const char* argv[] = {"cp", "orig.dat", "copy.dat", nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) std::exit(1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A cp that failed or was killed ends the program, so its time never enters the samples.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
}

bool same_bytes(const char* a, const char* b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> bx(1 << 20), by(1 << 20);
    while (x && y) {
        x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
        y.read(by.data(), static_cast<std::streamsize>(by.size()));
        // Comparing the counts first keeps std::equal within what both reads delivered, including
        // the short last block.
        if (x.gcount() != y.gcount() || !std::equal(bx.begin(), bx.begin() + x.gcount(), by.begin())) return false;
    }
    return !x && !y;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/fifteen-fcopy-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern later names the directory to remove.
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) return 1;
    {
        // The enclosing block closes the file, flushing it before fcopy reads it.
        std::ofstream out("orig.dat", std::ios::binary);
        std::vector<char> block(1 << 20);
        unsigned x = 12345;
        for (std::size_t done = 0; done < kBytes; done += block.size()) {
            for (char& c : block) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
            // 95 full blocks make 99,614,720 bytes, so the 96th write is cut to 385,280.
            out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), kBytes - done)));
        }
    }
    pc::ScriptedBackend backend;
    std::optional<pc::HostedMachine> host(std::in_place, backend);  // a fresh machine on this backend

    int result = 0;
    const double fcopy_ms = timed([&] { result = fcopy("orig.dat", "copy.dat"); });
    // Must precede timed(run_cp), which deletes fcopy's last copy.
    const bool exact = result == 1 && same_bytes("orig.dat", "copy.dat");
    const double cp_ms = timed(run_cp);

    std::printf("fcopy of %zu bytes in 512-byte blocks: %.1f ms (%s)\n", kBytes, fcopy_ms,
                exact ? "exact copy" : "COPY DIFFERS");
    std::printf("cp of the same file:                   %.1f ms\n", cp_ms);
    std::printf("fcopy / cp: %.2f (goal: at most 1.50)\n", fcopy_ms / cp_ms);
    host.reset();
    // Leaves the directory before it is deleted.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(pattern);
    return exact ? 0 : 1;
}
