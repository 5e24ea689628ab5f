#include "platform/window/display_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include "platform/sdl/xlib_library.h"

namespace pc::win {

struct DisplayWait::X11 {
    Display* display = nullptr;
    decltype(&::XEventsQueued) events_queued = nullptr;
    int fd = -1;
};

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
    }
#else
    (void)window;
#endif
}

DisplayWait::~DisplayWait() = default;

bool DisplayWait::watches_wake_fd() const { return x11_ != nullptr; }

void DisplayWait::sleep(int timeout_ms) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (x11_) {
        // Sends what is still buffered, and takes in events the library has
        // read already (a reply awaited earlier may have brought some):
        // those would never make the connection readable again.
        if (x11_->events_queued(x11_->display, QueuedAfterFlush) > 0) return;
        pollfd fds[2] = {{x11_->fd, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        ::poll(fds, wake_fd_ >= 0 ? 2 : 1, timeout_ms);
        return;
    }
#endif
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

}  // namespace pc::win
