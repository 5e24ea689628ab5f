#include "platform/runtime/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/runtime/stop_request.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_storage.h"
#endif

namespace pc::sys {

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

// The write step's hook: when it asks for a failure, the call first writes
// half its bytes through write_half (as a disk that fills up part way through
// does), then fails with the hook's errno.
template <typename WriteHalf>
bool hooked_write_failure(std::size_t n, WriteHalf write_half) {
    if (!hooked_failure(Step::write, nullptr)) return false;
    const int error = errno;
    if (n > 1) write_half(n / 2);
    errno = error;
    return true;
}

// How many StayUntilDone live on this thread.
thread_local int stay_depth = 0;

// A stop asked for from outside ends the program here rather than let it
// begin or go on with a call that may wait (unless the caller must finish).
void leave_if_stopped() {
    if (stay_depth > 0) return;
    if (const int signo = pc::stop_signal()) throw ProgramExit{128 + signo};
}

// After a call failed: whether to make it again. Only an interruption by a
// signal is retried, and only while no stop was asked for.
bool again(bool failed) {
    if (!failed || errno != EINTR) return false;
    if (stay_depth > 0) return pc::stop_signal() == 0;
    leave_if_stopped();
    return true;
}

// Runs a call that may wait: not at all once a stop was asked for, again
// after an interruption.
template <typename Call>
auto waiting_call(Call call) {
    leave_if_stopped();
    decltype(call()) result;
    do result = call();
    while (again(result < 0));
    return result;
}
}  // namespace

const char* step_name(Step step) {
    switch (step) {
    case Step::open: return "open";
    case Step::close: return "close";
    case Step::read: return "read";
    case Step::write: return "write";
    case Step::stat: return "stat";
    case Step::chmod: return "chmod";
    case Step::fsync: return "fsync";
    case Step::ftruncate: return "ftruncate";
    case Step::rename: return "rename";
    case Step::unlink: return "unlink";
    case Step::lock: return "lock";
    }
    return "?";
}

void set_step_hook(StepHook hook) { step_hook = hook; }

int open(const char* path, int flags, mode_t mode) {
    if (hooked_failure(Step::open, path)) return -1;
    return waiting_call([&] { return ::open(path, flags | O_CLOEXEC, mode); });
}

int open_regular(const char* path, int flags, mode_t mode) {
    struct stat info {};
    // By name first: a FIFO, a device or a socket is not even opened. A
    // missing name goes on to open (which may create it). With O_NOFOLLOW
    // the name itself is looked at, and a symbolic link refused as open
    // would refuse it.
    const bool follow = (flags & O_NOFOLLOW) == 0;
    if ((follow ? sys::stat(path, &info) : sys::lstat(path, &info)) == 0) {
        if (!S_ISREG(info.st_mode)) {
            errno = S_ISLNK(info.st_mode) ? ELOOP : S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
            return -1;
        }
    } else if (errno != ENOENT) {
        return -1;
    }
    const int fd = sys::open(path, flags | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) return -1;
    // Then what was opened, which may have been put there since.
    int error = 0;
    if (sys::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

StayUntilDone::StayUntilDone() { ++stay_depth; }
StayUntilDone::~StayUntilDone() { --stay_depth; }

int close(int fd) {
#ifdef __EMSCRIPTEN__
    web::file_closing(fd);
#endif
    if (hooked_failure(Step::close, nullptr)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Linux releases the descriptor even when close is interrupted: never again.
    return ::close(fd);
}

ssize_t read(int fd, void* buffer, std::size_t n) {
    if (hooked_failure(Step::read, nullptr)) return -1;
    return waiting_call([&] { return ::read(fd, buffer, n); });
}

ssize_t write(int fd, const void* buffer, std::size_t n) {
    if (hooked_write_failure(n, [&](std::size_t half) { (void)!::write(fd, buffer, half); })) return -1;
    return waiting_call([&] { return ::write(fd, buffer, n); });
}

namespace {
// Reads until n bytes or the end, at `offset` or (offset < 0) the position.
ssize_t read_until(int fd, void* buffer, std::size_t n, off_t offset) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = waiting_call([&] {
            return offset < 0 ? ::read(fd, out + done, n - done)
                              : ::pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
        });
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Writes all n bytes, at `offset` or (offset < 0) the position, without
// asking the hook: the caller counts the step.
ssize_t write_loop(int fd, const char* in, std::size_t n, off_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = waiting_call([&] {
            return offset < 0 ? ::write(fd, in + done, n - done)
                              : ::pwrite(fd, in + done, n - done, offset + static_cast<off_t>(done));
        });
        if (put < 0) return -1;
        if (put == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<ssize_t>(done);
}

// One write step: all n bytes, or the hook's failure after half of them.
ssize_t write_all(int fd, const void* buffer, std::size_t n, off_t offset) {
    const auto* in = static_cast<const char*>(buffer);
    if (hooked_write_failure(n, [&](std::size_t half) { (void)write_loop(fd, in, half, offset); })) return -1;
    return write_loop(fd, in, n, offset);
}
}  // namespace

ssize_t read_full(int fd, void* buffer, std::size_t n) {
    if (hooked_failure(Step::read, nullptr)) return -1;
    return read_until(fd, buffer, n, -1);
}

ssize_t write_full(int fd, const void* buffer, std::size_t n) { return write_all(fd, buffer, n, -1); }

ssize_t pread_full(int fd, void* buffer, std::size_t n, off_t offset) {
    if (hooked_failure(Step::read, nullptr)) return -1;
    return read_until(fd, buffer, n, offset);
}

ssize_t pwrite_full(int fd, const void* buffer, std::size_t n, off_t offset) {
    return write_all(fd, buffer, n, offset);
}

int fstat(int fd, struct stat* info) {
    if (hooked_failure(Step::stat, nullptr)) return -1;
    return waiting_call([&] { return ::fstat(fd, info); });
}

int stat(const char* path, struct stat* info) {
    if (hooked_failure(Step::stat, path)) return -1;
    return waiting_call([&] { return ::stat(path, info); });
}

int lstat(const char* path, struct stat* info) {
    if (hooked_failure(Step::stat, path)) return -1;
    return waiting_call([&] { return ::lstat(path, info); });
}

int fchmod(int fd, mode_t mode) {
    if (hooked_failure(Step::chmod, nullptr)) return -1;
    return waiting_call([&] { return ::fchmod(fd, mode); });
}

int fsync(int fd) {
    if (hooked_failure(Step::fsync, nullptr)) return -1;
    return waiting_call([&] { return ::fsync(fd); });
}

int ftruncate(int fd, off_t length) {
    if (hooked_failure(Step::ftruncate, nullptr)) return -1;
    return waiting_call([&] { return ::ftruncate(fd, length); });
}

int rename(const char* from, const char* to) {
    if (hooked_failure(Step::rename, to)) return -1;
    const int result = waiting_call([&] { return ::rename(from, to); });
#ifdef __EMSCRIPTEN__
    if (result == 0) web::files_changed(from, to);
#endif
    return result;
}

int unlink(const char* path) {
    if (hooked_failure(Step::unlink, path)) return -1;
    int result;
    do result = ::unlink(path);
    while (result < 0 && errno == EINTR);  // never ends the program: it tidies up on the way out too
#ifdef __EMSCRIPTEN__
    if (result == 0) web::files_changed(path);
#endif
    return result;
}

int flock(int fd, int operation) {
    if (hooked_failure(Step::lock, nullptr)) return -1;
#ifdef __EMSCRIPTEN__
    // Tabs of the page share the files through the browser's Web Locks.
    leave_if_stopped();
    return web::lock_files(fd, operation);
#else
    return waiting_call([&] { return ::flock(fd, operation); });
#endif
}

}  // namespace pc::sys
