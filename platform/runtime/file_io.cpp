/*
 * Keeps a table of handles over the system's descriptors, translating line ends and buffering
 * those open one way. open files a Handle under its descriptor; read, write and close look it up
 * with find, so an unknown number fails with EBADF before any system call. Text translation sits
 * above read_raw and write_raw, so the buffer holds bytes just as they stand in the file. Written
 * bytes may stay in the buffer until close.
 */
#include "platform/runtime/file_io.h"

#include "platform/runtime/system_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace pc {
namespace {

// The system calls, through the run-time's file services (and their fault
// hooks, and their way out when a stop was asked for).
int sys_open(const char* path, int flags, mode_t mode) { return sys::open(path, flags, mode); }
ssize_t sys_read(int fd, void* buffer, std::size_t n) { return sys::read(fd, buffer, n); }
ssize_t sys_write_full(int fd, const void* buffer, std::size_t n) { return sys::write_full(fd, buffer, n); }
int sys_close(int fd) { return sys::close(fd); }

constexpr std::size_t kBufferSize = 1024 * 1024;
constexpr char kCarriageReturn = 13, kLineFeed = 10, kCtrlZ = 26;

struct Handle {
    bool text = true;
    bool buffered_read = false, buffered_write = false;
    bool ended = false;  // a Ctrl+Z was read: the text file ends there
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    // One pair serves both directions, since a handle is buffered for reading or for writing but
    // never both; writing leaves start at 0.
    std::size_t start = 0, end = 0;  // unread bytes (reading), or bytes to write [0, end)
};

// The open handles, by descriptor.
std::vector<std::unique_ptr<Handle>>& handles() {
    // Indexed by descriptor; a null entry is a number not opened here, or closed since.
    static std::vector<std::unique_ptr<Handle>> table;
    return table;
}

Handle* find(int handle) {
    auto& table = handles();
    if (handle < 0 || static_cast<std::size_t>(handle) >= table.size() || !table[static_cast<std::size_t>(handle)]) {
        errno = EBADF;
        return nullptr;
    }
    return table[static_cast<std::size_t>(handle)].get();
}

// Raw bytes, through the read-ahead buffer where there is one.
ssize_t read_raw(int fd, Handle& h, char* out, std::size_t n) {
    if (!h.buffered_read) return sys_read(fd, out, n);
    // Refilled only once all of it is used, so a call may return fewer than n bytes: with 10 left
    // and n = 512 it returns 10. An end or error leaves the buffer empty, and the next call asks
    // the system again.
    if (h.start == h.end) {
        const ssize_t got = sys_read(fd, h.buffer.get(), h.capacity);
        if (got <= 0) return got;
        h.start = 0;
        h.end = static_cast<std::size_t>(got);
    }
    const std::size_t take = std::min(n, h.end - h.start);
    std::copy_n(h.buffer.get() + h.start, take, out);
    h.start += take;
    return static_cast<ssize_t>(take);
}

bool flush(int fd, Handle& h) {
    if (!h.buffered_write || h.end == 0) return true;
    const std::size_t n = h.end;
    // Emptied before the write, so the bytes of a failed flush are dropped and close does not send
    // them a second time.
    h.end = 0;
    return sys_write_full(fd, h.buffer.get(), n) >= 0;
}

bool write_raw(int fd, Handle& h, const char* in, std::size_t n) {
    if (!h.buffered_write) return sys_write_full(fd, in, n) >= 0;
    // Held bytes go out first, which keeps the file in order. A block of at least the capacity
    // then bypasses the buffer, which is empty by now: had it held anything, the sum would have
    // passed the capacity and forced the flush.
    if (h.end + n > h.capacity && !flush(fd, h)) return false;
    if (n >= h.capacity) return sys_write_full(fd, in, n) >= 0;
    std::copy_n(in, n, h.buffer.get() + h.end);
    h.end += n;
    return true;
}

}  // namespace

int open(const char* path, int flags) { return open(path, flags, Buffering::Underneath); }

int open(const char* path, int flags, Buffering buffering) {
    // Write-only wins over read-write, and with neither bit the file is opened for reading.
    int os = (flags & kWriteOnly) ? O_WRONLY : (flags & kReadWrite) ? O_RDWR : O_RDONLY;
    if (flags & kCreate) os |= O_CREAT;
    if (flags & kTruncate) os |= O_TRUNC;
    if (flags & kExclusive) os |= O_EXCL;
    if (flags & kAppend) os |= O_APPEND;
    const int fd = sys_open(path, os | O_NOCTTY, 0666);
    if (fd < 0) return -1;
    auto h = std::make_unique<Handle>();
    h->text = (flags & kTextMode) != 0 || (flags & kBinaryMode) == 0;
    const bool buffered = buffering == Buffering::Underneath;
    // A read-write handle matches neither line, so it gets no buffer and its calls go straight to
    // the system.
    h->buffered_read = buffered && (os & O_ACCMODE) == O_RDONLY;
    h->buffered_write = buffered && (os & O_ACCMODE) == O_WRONLY;
    if (h->buffered_read || h->buffered_write) {
        h->buffer.reset(new char[kBufferSize]);
        h->capacity = kBufferSize;
    }
    auto& table = handles();
    // Slots skipped by the growth stay null, and find rejects them.
    if (static_cast<std::size_t>(fd) >= table.size()) table.resize(static_cast<std::size_t>(fd) + 1);
    table[static_cast<std::size_t>(fd)] = std::move(h);
    return fd;
}

int read(int handle, void* buffer, unsigned n) {
    Handle* h = find(handle);
    if (h == nullptr) return -1;
    char* out = static_cast<char*>(buffer);
    if (!h->text) return static_cast<int>(read_raw(handle, *h, out, n));
    // Text: carriage returns dropped, Ctrl+Z ends the file. A block of
    // nothing but carriage returns reads on, so 0 still means the end.
    while (!h->ended && n > 0) {
        const ssize_t got = read_raw(handle, *h, out, n);
        if (got <= 0) return static_cast<int>(got);
        // Compacts in place, as kept never passes k. The bytes 65, 13, 10, 26, 66 leave 65, 10 and
        // return 2; the 66 is discarded, and the next call returns 0 because ended is set.
        std::size_t kept = 0;
        for (ssize_t k = 0; k < got; ++k) {
            if (out[k] == kCtrlZ) {
                h->ended = true;
                break;
            }
            if (out[k] != kCarriageReturn) out[kept++] = out[k];
        }
        if (kept > 0) return static_cast<int>(kept);
    }
    return 0;
}

int write(int handle, const void* buffer, unsigned n) {
    Handle* h = find(handle);
    if (h == nullptr) return -1;
    const char* in = static_cast<const char*>(buffer);
    if (!h->text) return write_raw(handle, *h, in, n) ? static_cast<int>(n) : -1;
    // The first byte not yet handed on. For 65, 10, 66 the pieces are 65, then 13 and 10, then 66:
    // four bytes written, but 3 returned, the count the caller gave.
    std::size_t from = 0;
    static constexpr char kLineEnd[2] = {kCarriageReturn, kLineFeed};
    for (std::size_t k = 0; k < n; ++k) {
        if (in[k] != kLineFeed) continue;
        if (!write_raw(handle, *h, in + from, k - from) || !write_raw(handle, *h, kLineEnd, 2)) return -1;
        from = k + 1;
    }
    return write_raw(handle, *h, in + from, n - from) ? static_cast<int>(n) : -1;
}

int close(int handle) {
    Handle* h = find(handle);
    if (h == nullptr) return -1;
    // Never ends the program: closing is what a program does on its way out.
    const sys::StayUntilDone stay;
    const bool flushed = flush(handle, *h);
    // Saved because closing the descriptor may change errno, and the caller should see why the
    // flush failed.
    const int error = errno;
    handles()[static_cast<std::size_t>(handle)].reset();
    const int closed = sys_close(handle);
    if (!flushed) {
        errno = error;
        return -1;
    }
    return closed;
}

}  // namespace pc
