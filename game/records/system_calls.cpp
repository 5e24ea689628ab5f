/*
 * Wraps the file system calls so that a hook can see a step before it runs and make it fail with a
 * chosen errno. The calls that can be interrupted by a signal are repeated, and the _full
 * functions also carry on after partial transfers. Failures come back as -1 with errno set, as
 * from the plain calls. The hook is one global pointer shared by all the wrappers.
 */
#include "game/records/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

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

// A null hook turns the interception off; the wrappers then go straight to the system.
void set_step_hook(StepHook hook) { step_hook = hook; }

int open(const char* path, int flags, mode_t mode) {
    if (hooked_failure(Step::open, path)) return -1;
    int fd;
    // O_CLOEXEC is added to whatever the caller asks for, so the descriptor does not leak into a
    // program started by exec.
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Passes the hook by and is not repeated on EINTR: on Linux the descriptor is already released
// then, and a second close could hit a file that another thread has just opened.
int close(int fd) { return ::close(fd); }

// The hook runs once per call, not once per pread. A result below n means that the file ended
// there; it is no error, so callers must compare the count themselves.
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
            // An injected failure first writes half the bytes, 3013 of 6027 for example, so that
            // the caller faces a partly written record as after a real interrupted write. The
            // result is ignored because the call fails either way.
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
        // Without this a write that makes no progress would loop forever. Bytes written in earlier
        // rounds stay in the file after any failure.
        if (put == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<ssize_t>(done);
}

namespace {
// Copies in pieces of at most 1 MiB: 2.5 MiB takes three rounds, the last of 0.5 MiB. Each piece
// goes through pread_full and pwrite_full, so an installed hook sees those reads and writes too.
ssize_t copy_through_buffer(int in_fd, off_t in_offset, int out_fd, off_t out_offset, std::size_t n) {
    std::vector<char> buffer(std::min<std::size_t>(n, 1 << 20));
    std::size_t done = 0;
    while (done < n) {
        const std::size_t want = std::min(buffer.size(), n - done);
        const ssize_t got = pread_full(in_fd, buffer.data(), want, in_offset + static_cast<off_t>(done));
        if (got < 0) return -1;
        if (static_cast<std::size_t>(got) < want) {
            errno = EIO;  // the source ended early
            return -1;
        }
        if (pwrite_full(out_fd, buffer.data(), want, out_offset + static_cast<off_t>(done)) < 0) return -1;
        done += want;
    }
    return static_cast<ssize_t>(done);
}
}  // namespace

// Copies exactly n bytes inside the kernel where possible and falls back to a buffer where not.
// Unlike pread_full, it treats an early end of the source as a failure.
ssize_t copy_full(int in_fd, off_t in_offset, int out_fd, off_t out_offset, std::size_t n) {
    if (step_hook != nullptr) {
        const int error = step_hook(Step::write, nullptr);
        if (error != 0) {
            if (n > 1) {
                auto saved_hook = step_hook;
                // The hook is taken out during the half copy, since the nested read and write
                // would otherwise call it again and could be refused themselves.
                step_hook = nullptr;
                (void)copy_through_buffer(in_fd, in_offset, out_fd, out_offset, n / 2);
                step_hook = saved_hook;
            }
            errno = error;
            return -1;
        }
    }
    std::size_t done = 0;
    while (done < n) {
        // Explicit offsets leave both descriptors' file positions alone; they are worked out
        // afresh from done in each round.
        loff_t from = in_offset + static_cast<off_t>(done);
        loff_t to = out_offset + static_cast<off_t>(done);
        const ssize_t copied = ::copy_file_range(in_fd, &from, out_fd, &to, n - done, 0);
        if (copied < 0) {
            if (errno == EINTR) continue;
            // These errors say that the kernel cannot copy between these two files, as across some
            // file systems. The buffer takes over from done, so what is already copied is not
            // repeated, and success means all n bytes.
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) {
                const ssize_t rest = copy_through_buffer(in_fd, in_offset + static_cast<off_t>(done), out_fd,
                                                         out_offset + static_cast<off_t>(done), n - done);
                return rest < 0 ? -1 : static_cast<ssize_t>(n);
            }
            return -1;
        }
        if (copied == 0) {
            errno = EIO;  // the source ended early
            return -1;
        }
        done += static_cast<std::size_t>(copied);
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
    // The hook is given the target name, not the temporary source.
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
    // A signal that arrives while waiting for another holder does not end the wait.
    do result = ::flock(fd, operation);
    while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace records::sys
