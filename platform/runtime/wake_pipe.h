// A self-pipe that wakes a thread sleeping in poll(): one end is written
// (from another thread, or from a signal handler: write() is
// async-signal-safe), the other is polled. Both ends are non-blocking, so a
// nudge never blocks (a full pipe already holds one) and costs one write.
#pragma once

namespace pc {

class WakePipe {
public:
    // Throws std::system_error when no pipe can be made.
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // The end to poll for POLLIN, and the end a nudge writes to.
    int read_fd() const { return fds_[0]; }
    int write_fd() const { return fds_[1]; }

    // Wakes the sleeper; keeps errno as it was, so a signal handler may call it.
    void nudge() const { nudge_fd(fds_[1]); }
    static void nudge_fd(int write_fd);

    // Takes every nudge sent so far.
    void drain() const;

    // Sleeps until nudged or timeout_ms has passed (-1: no limit), then drains.
    void wait(int timeout_ms) const;

private:
    int fds_[2] = {-1, -1};
};

}  // namespace pc
