// binfdisplay of a 1 MB text file (lines of 79 characters and CR LF, so the
// output reaches the bottom-right cell and pauses) to the console on the
// scripted backend, each pause answered at once: wall time, bytes per
// second, pauses and frames presented. Median of 5 runs.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/keyboard/keyboard.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"
#include "tools/tools.h"

namespace {

constexpr std::size_t kBytes = 1u << 20;
constexpr int kRuns = 5;

// Presses a key whenever the program waits for one.
class AlwaysAKey : public pc::ScriptedBackend {
public:
    int pauses = 0;
    int presents = 0;
    void present(const pc::FrameView&) override { ++presents; }
    void wait(std::int64_t, const pc::WaitView& view) override {
        if (!view.keys_waiting) {
            events().key(0x3920);
            ++pauses;
        }
    }
};

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main() {
    char pattern[] = "/tmp/fifteen-binfdisplay-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) return 1;
    {
        std::ofstream out("text.dat", std::ios::binary);
        std::string line;
        for (std::size_t done = 0; done < kBytes; done += line.size()) {
            line.clear();
            for (int c = 0; c < 79; ++c) line += static_cast<char>('!' + (done / 81 + static_cast<std::size_t>(c)) % 90);
            line += "\r\n";
            out << line;
        }
    }
    const std::size_t size = std::filesystem::file_size("text.dat");
    std::vector<double> samples;
    int pauses = 0, presents = 0;
    for (int run = 0; run < kRuns; ++run) {
        AlwaysAKey backend;
        const pc::HostedMachine host(backend);  // a fresh machine on this backend
        pc::clrscr();
        const double start = now_ms();
        binfdisplay("text.dat");
        samples.push_back(now_ms() - start);
        pauses = backend.pauses;
        presents = backend.presents;
    }
    std::sort(samples.begin(), samples.end());
    const double ms = samples[samples.size() / 2];
    std::printf("binfdisplay of %zu bytes to the console: %.1f ms (%.1f MB/s)\n", size, ms,
                static_cast<double>(size) / 1e6 / (ms / 1000.0));
    std::printf("pauses at the bottom-right cell: %d; frames presented: %d\n", pauses, presents);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(pattern);
    return 0;
}
