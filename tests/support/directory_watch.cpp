/*
 * Waits for a condition on a directory's files by letting inotify wake it. The condition is
 * checked before the time limit, so even a timeout of 0 asks it once, and it is asked again after
 * the last wait.
 */
#include "tests/support/directory_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace test {

bool wait_until_in(const std::filesystem::path& dir, const std::function<bool()>& done, int timeout_ms) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) throw std::runtime_error("inotify_init1 failed");
    if (inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        close(watch);
        throw std::runtime_error("cannot watch " + dir.string());
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    bool result = false;
    // Asked after the watch is set, so that no change between the two is missed.
    while (!(result = done())) {
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::min(left, 1LL << 30))) > 0) {
            char events[4096];
            // Empties the queue until the non-blocking read finds nothing; events left there would
            // make the next poll return at once and the loop spin.
            while (read(watch, events, sizeof events) > 0) {
            }
        }
    }
    close(watch);
    return result;
}

}  // namespace test
