// CPU per accepted move on the scripted backend, from the key arriving to
// the next frame (the move, its log entry and the whole board redraw).
// Prints the median and spread over 10,000 moves.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/host.h"
#include "platform/keyboard/key_codes.h"
#include "platform/scripted/scripted_backend.h"

namespace {

double thread_cpu_us() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// Times each stretch from a key handed to the program to its next frame.
class TimingBackend : public pc::ScriptedBackend {
public:
    std::vector<double> samples;
    void wait(std::int64_t deadline_us, const pc::WaitView& view) override {
        const std::size_t before = keys_left();
        ScriptedBackend::wait(deadline_us, view);
        if (keys_left() < before) started_ = thread_cpu_us();
    }
    void present(const pc::FrameView& frame) override {
        if (started_ >= 0) samples.push_back(thread_cpu_us() - started_);
        started_ = -1;
        ScriptedBackend::present(frame);
    }

private:
    double started_ = -1;
};

}  // namespace

int main() {
    constexpr int kMoves = 10000;
    TimingBackend backend;
    backend.record_frames(false);
    backend.key(pc::key::Space);  // ends the start screen
    for (int i = 0; i < kMoves; ++i) backend.key(i % 2 ? pc::key::Up : pc::key::Down);
    pc::HostedMachine host(backend);  // a fresh machine on this backend
    reset_game_state();
    try {
        game_main();
    } catch (const pc::ScriptEnded&) {
    }
    // The first sample is the start-screen key; the rest are the moves.
    std::vector<double> moves(backend.samples.begin() + 1, backend.samples.end());
    if (static_cast<int>(moves.size()) != kMoves || hit != kMoves) {
        std::fprintf(stderr, "expected %d moves, timed %zu, counted %d\n", kMoves, moves.size(), hit);
        return 1;
    }
    std::sort(moves.begin(), moves.end());
    std::printf("accepted moves timed: %zu (Down/Up alternating, scripted backend, frames not kept)\n",
                moves.size());
    std::printf("CPU per move, key to frame: median %.2f us, 10th percentile %.2f us, 90th %.2f us, max %.2f us\n",
                moves[moves.size() / 2], moves[moves.size() / 10], moves[moves.size() * 9 / 10],
                moves.back());
    return 0;
}
