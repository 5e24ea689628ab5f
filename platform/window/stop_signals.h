// SIGINT, SIGTERM and SIGHUP while the window is open: each only notes
// itself (pc::note_stop_signal) and wakes the window's wait, which then
// ends the program in order. The handler cannot reach SDL itself (nothing
// of it is async-signal-safe), so it nudges a pipe, and a thread of ours,
// asleep on that pipe, posts an event that wakes the waiting window.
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
    // wake_event: the SDL event type to post when a signal arrives.
    explicit StopSignals(std::uint32_t wake_event);
    ~StopSignals();  // puts the earlier dispositions back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    void watch();

    WakePipe pipe_;
    std::uint32_t wake_event_;
    std::atomic<bool> leaving_{false};
    std::array<struct sigaction, kSignals.size()> original_{};
    std::thread watcher_;
};

}  // namespace pc::win
