// Sleeping until the display has something for the window, or a file
// descriptor (the signal pipe) becomes readable, or a time-out.
//
// On X11 this is one poll() on the display connection and the pipe: SDL's
// own wait pumps its event queue (each pump a handful of reads that find
// nothing) several times around every sleep, which costs more than the
// whole move a key makes. Elsewhere (Wayland, the dummy driver) SDL's wait
// is used, with the pipe's news brought in as an SDL event by a thread.
#pragma once
#include <cstdint>
#include <memory>

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

namespace pc::win {

// While one lives, a broken connection to the X server is told on stderr
// and ends the process with kWindowClosedExit, instead of with Xlib's
// message and code 1; once a DisplayWait watches the window's own
// connection, its loss ends the program in order instead (display_lost()).
// Held from the moment SDL's video is up; the handler in place before is
// put back at the end.
class DisplayLossWatch {
public:
    DisplayLossWatch();
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

private:
    int (*previous_)(_XDisplay*) = nullptr;
    bool watching_ = false;
};

class DisplayWait {
public:
    // wake_fd: also ends a sleep when readable (it is not drained here).
    DisplayWait(SDL_Window* window, int wake_fd);
    ~DisplayWait();
    DisplayWait(const DisplayWait&) = delete;
    DisplayWait& operator=(const DisplayWait&) = delete;

    // Whether sleeps watch wake_fd themselves; when not, whoever writes to
    // it must also post an SDL event to end SDL's wait.
    bool watches_wake_fd() const;

    // Whether the connection to the display broke (the X server was killed
    // or went away); sleeps return at once from then on. The loss is told
    // on stderr when it is found; the program is to end then, with
    // kWindowClosedExit, as when the window is closed.
    bool display_lost() const;

    // Sleeps at most timeout_ms (-1: no limit) until there may be events to
    // pump, or wake_fd is readable. Returns at once when events wait already.
    void sleep(int timeout_ms);

private:
    struct X11;
    std::unique_ptr<X11> x11_;
    int wake_fd_;
};

}  // namespace pc::win
