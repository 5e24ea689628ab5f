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

namespace pc::win {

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

    // Sleeps at most timeout_ms (-1: no limit) until there may be events to
    // pump, or wake_fd is readable. Returns at once when events wait already.
    void sleep(int timeout_ms);

private:
    struct X11;
    std::unique_ptr<X11> x11_;
    int wake_fd_;
};

}  // namespace pc::win
