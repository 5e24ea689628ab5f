/*
 * Redirects descriptor 2 itself, for the whole process, and restores it from a duplicate.
 */
#include "platform/audio/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace pc {

QuietStderr::QuietStderr() {
    saved_ = ::dup(STDERR_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy stderr stays untouched, since nothing could restore it.
    if (saved_ >= 0 && null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace pc
