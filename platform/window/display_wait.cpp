#include "platform/window/display_wait.h"

// Before Xlib's headers, whose macros would clash with its names.
#include "platform/window/window_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/sdl/xlib_library.h"

namespace pc::win {

struct DisplayWait::X11 {
    Display* display = nullptr;
    decltype(&::XEventsQueued) events_queued = nullptr;
    int fd = -1;
};

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's own handlers print their message and end the program with code 1
// from inside whatever call found the connection broken. Here the loss of
// the window's connection is only noted, and the call returns (Xlib makes
// every later call on that display return at once), so that the window's
// wait ends the program in order, as a hang-up does. A broken connection
// found anywhere else (the library's other connections, or closing them
// once the program has unwound) ends the process at once with the same
// code and message, since returning would end it with Xlib's.
Display* g_window_display = nullptr;  // set while its loss can be waited out
std::atomic<bool> g_lost{false};
std::atomic<bool> g_told{false};

void tell_lost() {
    if (g_told.exchange(true)) return;
    static const char kText[] = ": the display is gone (the connection to it broke)\n";
    const char* name = program_invocation_short_name;  // as the program's other messages begin
    (void)!::write(STDERR_FILENO, name, std::strlen(name));
    (void)!::write(STDERR_FILENO, kText, sizeof kText - 1);
}

int on_io_error(Display* display) {
    tell_lost();
    const bool first = !g_lost.exchange(true);
    if (first && display != nullptr && display == g_window_display) return 0;  // the wait ends the program
    ::_exit(kWindowClosedExit);
}

void on_io_error_exit(Display*, void*) {}  // returns: the display stays dead, calls on it return

}  // namespace
#endif

DisplayWait::DisplayWait(SDL_Window* window, int wake_fd) : wake_fd_(wake_fd) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const xlib::Functions* xlib = nullptr;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display &&
        (xlib = xlib::functions())) {
        x11_ = std::make_unique<X11>();
        x11_->display = info.info.x11.display;
        x11_->events_queued = xlib->XEventsQueued;
        x11_->fd = xlib->XConnectionNumber(x11_->display);
        // Without the exit handler (libX11 before 1.7) a loss ends the
        // process in on_io_error.
        if (xlib->XSetIOErrorExitHandler) {
            xlib->XSetIOErrorExitHandler(x11_->display, on_io_error_exit, nullptr);
            g_window_display = x11_->display;
        }
    }
#else
    (void)window;
#endif
}

DisplayWait::~DisplayWait() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (x11_ && g_window_display == x11_->display) g_window_display = nullptr;
#endif
}

bool DisplayWait::watches_wake_fd() const { return x11_ != nullptr; }

bool DisplayWait::display_lost() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    return x11_ != nullptr && g_lost;
#else
    return false;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
DisplayLossWatch::DisplayLossWatch() {
    // Only on SDL's X11 driver: another driver never loads libX11.
    const char* driver = SDL_GetCurrentVideoDriver();
    const xlib::Functions* xlib = driver != nullptr && std::strcmp(driver, "x11") == 0 ? xlib::functions() : nullptr;
    if (xlib) previous_ = xlib->XSetIOErrorHandler(on_io_error);
    watching_ = xlib != nullptr;
}

DisplayLossWatch::~DisplayLossWatch() {
    if (watching_) xlib::functions()->XSetIOErrorHandler(previous_);
}
#else
DisplayLossWatch::DisplayLossWatch() = default;
DisplayLossWatch::~DisplayLossWatch() = default;
#endif

void DisplayWait::sleep(int timeout_ms) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (x11_) {
        // Sends what is still buffered, and takes in events the library has
        // read already (a reply awaited earlier may have brought some):
        // those would never make the connection readable again.
        if (x11_->events_queued(x11_->display, QueuedAfterFlush) > 0 || g_lost) return;
        pollfd fds[2] = {{x11_->fd, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        ::poll(fds, wake_fd_ >= 0 ? 2 : 1, timeout_ms);
        return;
    }
#endif
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

}  // namespace pc::win
