// SIGINT, SIGTERM and SIGHUP while the window is open: each only notes
// itself (pc::note_stop_signal) and nudges a pipe that the window's wait
// watches, so that the wait ends the program in order. Where the window
// sleeps in SDL instead (which cannot watch a pipe, and nothing of which is
// async-signal-safe), a thread of ours sleeps on the pipe and posts an SDL
// event that ends SDL's wait.
#pragma once
#include <signal.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/runtime/wake_pipe.h"

namespace pc::win {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();  // puts the earlier dispositions back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Readable once a stop signal has arrived.
    int wake_fd() const { return pipe_.read_fd(); }

    // From now on a signal also posts an SDL event of type wake_event.
    void post_sdl_events(std::uint32_t wake_event);

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    void watch();

    WakePipe pipe_;
    std::uint32_t wake_event_ = 0;
    std::atomic<bool> leaving_{false};
    std::array<struct sigaction, kSignals.size()> original_{};
    std::thread watcher_;
};

}  // namespace pc::win
