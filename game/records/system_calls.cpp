#include "game/records/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace records::sys {

namespace {
StepHook step_hook = nullptr;

// Runs the hook; when it asks for a failure, sets errno and returns true.
bool hooked_failure(Step step, const char* path) {
    if (step_hook == nullptr) return false;
    const int error = step_hook(step, path);
    if (error == 0) return false;
    errno = error;
    return true;
}
}  // namespace

void set_step_hook(StepHook hook) { step_hook = hook; }

int open(const char* path, int flags, mode_t mode) {
    if (hooked_failure(Step::open, path)) return -1;
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int close(int fd) { return ::close(fd); }

ssize_t pread_full(int fd, void* buffer, std::size_t n, off_t offset) {
    if (hooked_failure(Step::read, nullptr)) return -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

ssize_t pwrite_full(int fd, const void* buffer, std::size_t n, off_t offset) {
    const auto* in = static_cast<const char*>(buffer);
    if (step_hook != nullptr) {
        const int error = step_hook(Step::write, nullptr);
        if (error != 0) {
            if (n > 1) (void)!::pwrite(fd, in, n / 2, offset);
            errno = error;
            return -1;
        }
    }
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(fd, in + done, n - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (put == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<ssize_t>(done);
}

int fsync(int fd) {
    if (hooked_failure(Step::fsync, nullptr)) return -1;
    int result;
    do result = ::fsync(fd);
    while (result < 0 && errno == EINTR);
    return result;
}

int ftruncate(int fd, off_t length) {
    if (hooked_failure(Step::ftruncate, nullptr)) return -1;
    int result;
    do result = ::ftruncate(fd, length);
    while (result < 0 && errno == EINTR);
    return result;
}

int rename(const char* from, const char* to) {
    if (hooked_failure(Step::rename, to)) return -1;
    return ::rename(from, to);
}

int unlink(const char* path) {
    if (hooked_failure(Step::unlink, path)) return -1;
    return ::unlink(path);
}

int flock(int fd, int operation) {
    if (hooked_failure(Step::lock, nullptr)) return -1;
    int result;
    do result = ::flock(fd, operation);
    while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace records::sys
