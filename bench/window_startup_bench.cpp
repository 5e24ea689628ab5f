// Start-up of the window to its first frame, on an X server of its own
// (Xvfb, 1920x1080): in this process, from nothing to the game's first
// frame handed to the X server (the PC font read, SDL's video brought up,
// the window created, the start screen drawn, scaled and sent), ten times,
// wall time and CPU; the font read alone; and the real executable, from
// its start to its window on the screen.
//
//   window_startup_bench [path/to/fifteen]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/window_bench.h"
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/host.h"
#include "platform/window/window_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct FirstFrameShown {};

// Hands everything to the window, and ends the program at its first frame
// once the window has shown it.
class FirstFrame final : public pc::Backend {
public:
    explicit FirstFrame(pc::WindowBackend& window) : window_(window) {}
    void present(const pc::FrameView& frame) override {
        window_.present(frame);
        window_.show_now();
        throw FirstFrameShown{};
    }
    void connect(pc::EventSink& sink) override { window_.connect(sink); }
    void wait(std::int64_t deadline_us, const pc::WaitView& view) override { window_.wait(deadline_us, view); }
    std::int64_t now_us() override { return window_.now_us(); }
    void tone(int hz) override { window_.tone(hz); }
    bool has_mouse() const override { return true; }

private:
    pc::WindowBackend& window_;
};

struct Spread {
    double median, max;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = bench::window_game_path(argc, argv);
    try {
        test::XServer server;
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);

        constexpr int kRuns = 10;
        std::vector<double> font_ms, fallback_ms, wall_ms, cpu;
        for (int i = 0; i < kRuns; ++i) {
            auto t0 = Clock::now();
            pc::win::load_pc_font();
            font_ms.push_back(ms_since(t0));
            t0 = Clock::now();
            pc::win::load_pc_font({pc::win::default_font_files().back()});
            fallback_ms.push_back(ms_since(t0));
        }
        for (int i = 0; i < kRuns; ++i) {
            const double cpu0 = cpu_ms();
            const auto t0 = Clock::now();
            auto window = pc::make_window_backend();
            FirstFrame first(*window);
            reset_game_state();
            {
                const pc::HostedMachine host(first);  // a fresh machine on the window
                try {
                    game_main();
                } catch (const FirstFrameShown&) {
                }
            }
            wall_ms.push_back(ms_since(t0));
            cpu.push_back(cpu_ms() - cpu0);
        }
        std::vector<double> exec_ms;
        for (int i = 0; i < 5; ++i) {
            char dir[] = "/tmp/fifteen-startup-bench-XXXXXX";
            if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
            const auto t0 = Clock::now();
            test::XProgram game(server, binary, {"--window"}, dir);
            if (!game.wait_for_window("fifteen", test::within(std::chrono::seconds(10))))
                throw std::runtime_error(binary + " opened no window");
            exec_ms.push_back(ms_since(t0));
            std::filesystem::remove_all(dir);
        }
        const Spread f = spread(font_ms), u = spread(fallback_ms), w = spread(wall_ms), c = spread(cpu),
                     e = spread(exec_ms);
        std::printf("PC font read (%s): median %.2f ms, max %.2f ms of %d\n", pc::win::load_pc_font().source.c_str(),
                    f.median, f.max, kRuns);
        std::printf("fallback font read (unifont.hex): median %.2f ms, max %.2f ms of %d\n", u.median, u.max, kRuns);
        std::printf("start-up to first frame shown (font, SDL video, window, start screen): median %.1f ms wall, "
                    "%.1f ms CPU; max %.1f ms wall, %.1f ms CPU, of %d\n",
                    w.median, c.median, w.max, c.max, kRuns);
        std::printf("the executable, start to its window mapped: median %.1f ms, max %.1f ms of %zu\n", e.median,
                    e.max, exec_ms.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
