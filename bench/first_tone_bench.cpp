// How long the speaker's first tone takes to start when the SDL library and
// its audio subsystem are loaded for it (the program has not touched SDL
// before), beside a later tone that only needs a device opened again. SDL's
// disk driver writes what the device plays into a FIFO read here; the time
// from tone() to the first sound sample arriving is the figure. Each cold
// start runs in a fresh child process; also timed there alone: opening the
// library, and bringing up its audio subsystem.
//
//   first_tone_bench [runs]
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/pty_game.h"
#include "platform/audio/speaker.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_owner.h"

namespace {

struct Figures {
    double cold_ms = -1;  // first tone of the process
    double warm_ms = -1;  // a tone after the device was closed again
    double load_ms = -1;  // opening the SDL library alone (another child)
    double init_ms = -1;  // its audio subsystem coming up (same child)
};

// Microseconds until a sound sample (non-zero) comes out of the FIFO, at
// most timeout_ms; -1 if none.
long long until_sound(int fifo, long long since_us, int timeout_ms) {
    const long long end = since_us + timeout_ms * 1000LL;
    float samples[1024];
    for (;;) {
        const long long now = bench::monotonic_us();
        if (now >= end) return -1;
        pollfd p{fifo, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>((end - now) / 1000) + 1) <= 0) continue;
        const ssize_t n = read(fifo, samples, sizeof samples);
        for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(float)); ++i)
            if (std::fabs(samples[i]) > 1e-4f) return bench::monotonic_us() - since_us;
    }
}

// Drains the FIFO for ms milliseconds (the device playing its silence).
void drain(int fifo, int ms) {
    char buffer[65536];
    const long long end = bench::monotonic_ms() + ms;
    while (bench::monotonic_ms() < end) {
        pollfd p{fifo, POLLIN, 0};
        if (poll(&p, 1, 5) > 0 && read(fifo, buffer, sizeof buffer) <= 0) break;
    }
}

// In a fresh child: the speaker's first and second tone.
void tones(int report, const std::string& fifo_path) {
    const int fifo = open(fifo_path.c_str(), O_RDONLY | O_NONBLOCK);
    double result[2] = {-1, -1};
    if (fifo >= 0) {
        constexpr int kLingerMs = 100;
        auto speaker = pc::open_speaker(kLingerMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its thread is up and waiting
        long long t0 = bench::monotonic_us();
        speaker->tone(440);
        result[0] = static_cast<double>(until_sound(fifo, t0, 3000)) / 1000.0;
        speaker->tone(0);
        drain(fifo, kLingerMs + 400);  // the device plays its silence and closes
        t0 = bench::monotonic_us();
        speaker->tone(440);
        result[1] = static_cast<double>(until_sound(fifo, t0, 3000)) / 1000.0;
        speaker->tone(0);
        // The device's last buffers still go into the FIFO while it closes.
        std::atomic<bool> closed{false};
        std::thread reader([&] {
            while (!closed.load()) drain(fifo, 5);
        });
        speaker.reset();
        closed.store(true);
        reader.join();
    }
    if (write(report, result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
}

// In a fresh child: the library's opening and its audio subsystem, timed.
void loading(int report) {
    double result[2] = {-1, -1};
    long long t0 = bench::monotonic_us();
    if (pc::sdl::functions()) {
        result[0] = static_cast<double>(bench::monotonic_us() - t0) / 1000.0;
        t0 = bench::monotonic_us();
        const pc::SdlSubsystems audio(SDL_INIT_AUDIO);
        if (audio.ok()) result[1] = static_cast<double>(bench::monotonic_us() - t0) / 1000.0;
    }
    if (write(report, result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
}

bool in_child(double (&result)[2], const std::string& fifo_path, bool tone_run) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fds[0]);
        if (tone_run) tones(pipe_fds[1], fifo_path);
        loading(pipe_fds[1]);
    }
    close(pipe_fds[1]);
    const bool ok = read(pipe_fds[0], result, sizeof result) == sizeof result;
    close(pipe_fds[0]);
    waitpid(pid, nullptr, 0);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    char dir_template[] = "/tmp/fifteen-tone-XXXXXX";
    if (!mkdtemp(dir_template)) return 1;
    const std::string fifo_path = std::string(dir_template) + "/speaker.raw";
    if (mkfifo(fifo_path.c_str(), 0600) != 0) return 1;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo_path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // the FIFO's reader paces it

    std::vector<double> cold, warm, load, init;
    for (int i = 0; i < runs; ++i) {
        double t[2], l[2];
        if (!in_child(t, fifo_path, true) || !in_child(l, fifo_path, false) || t[0] < 0 || t[1] < 0) {
            std::fprintf(stderr, "no tone came out of SDL's disk driver (run %d)\n", i + 1);
            return 1;
        }
        cold.push_back(t[0]);
        warm.push_back(t[1]);
        load.push_back(l[0]);
        init.push_back(l[1]);
    }
    unlink(fifo_path.c_str());
    rmdir(dir_template);

    const double first = bench::median(cold);
    std::printf("first tone, from tone() to its first sample out of SDL's disk driver, median of %d runs\n", runs);
    std::printf("  first tone of the process (SDL loaded for it): %.2f ms\n", first);
    std::printf("    of which, timed alone: opening libSDL2 %.2f ms, its audio subsystem %.2f ms\n",
                bench::median(load), bench::median(init));
    std::printf("  a later tone (SDL loaded, the device opened again): %.2f ms\n", bench::median(warm));
    std::printf("  goal: the first tone within 20 ms -> %s\n", first >= 0 && first <= 20.0 ? "met" : "NOT met");
    return 0;
}
