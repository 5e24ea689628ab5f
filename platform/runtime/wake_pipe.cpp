/*
 * Turns a nudge into one byte in a non-blocking pipe, which ends a poll on the other end and stays
 * readable until drained.
 */
#include "platform/runtime/wake_pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <system_error>

namespace pc {

WakePipe::WakePipe() {
    if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
}

WakePipe::~WakePipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void WakePipe::nudge_fd(int write_fd) {
    if (write_fd < 0) return;
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(write_fd, &byte, 1);
    errno = saved_errno;
}

void WakePipe::drain() const {
    char bytes[64];
    // The loop ends when the empty pipe makes read fail with EAGAIN; a blocking pipe would hang
    // here.
    while (::read(fds_[0], bytes, sizeof bytes) > 0) {
    }
}

void WakePipe::wait(int timeout_ms) const {
    pollfd p{fds_[0], POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) > 0) drain();
}

}  // namespace pc
