/*
 * Routes stop signals through a handler to a pipe, and on request from the pipe to SDL's event
 * queue by way of a watcher thread.
 */
#include "platform/window/stop_signals.h"

#include <SDL.h>

#include "platform/runtime/stop_request.h"

namespace pc::win {
namespace {

std::atomic<int> g_wake_fd{-1};

void on_stop_signal(int signo) {
    note_stop_signal(signo);
    WakePipe::nudge_fd(g_wake_fd.load());
}

}  // namespace

StopSignals::StopSignals() {
    // Set before the handlers are installed, so the first signal already finds the pipe.
    g_wake_fd = pipe_.write_fd();
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &original_[i]);
        // A signal ignored when the program started (nohup) stays ignored.
        if (original_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

void StopSignals::post_sdl_events(std::uint32_t wake_event) {
    // A second call changes nothing: the first event type stays.
    if (watcher_.joinable()) return;
    wake_event_ = wake_event;
    watcher_ = std::thread([this] { watch(); });
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &original_[i], nullptr);
    if (watcher_.joinable()) {
        // Set before the nudge, so the woken watcher sees it and returns instead of posting an
        // event.
        leaving_ = true;
        pipe_.nudge();
        watcher_.join();
    }
    g_wake_fd = -1;
}

void StopSignals::watch() {
    for (;;) {
        pipe_.wait(-1);
        if (leaving_) return;
        SDL_Event wake{};
        wake.type = wake_event_;
        SDL_PushEvent(&wake);
    }
}

}  // namespace pc::win
