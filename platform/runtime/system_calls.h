// The run-time's file services: every system call a program makes on files
// goes through here, in one place, so that tests can make any step fail
// (disk full, a rename refused, a file that cannot be opened) or stop the
// process at it, without which those paths could only be reached by chance.
//
// Each call returns what the system call returns (-1 with errno on failure).
// A call that a signal interrupts (EINTR) is made again, unless a stop was
// asked for (pc::stop_signal()): then the program ends at once, as it does
// at a key wait, by throwing pc::ProgramExit{128 + signal}; a call that could
// wait (all but close and unlink) also ends the program when a stop was asked
// for before it starts. Whoever holds a file or a lock releases it on the way
// out (RAII), so nothing is left held.
#pragma once
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace pc::sys {

enum class Step { open, close, read, write, stat, chmod, fsync, ftruncate, rename, unlink, lock };

// The name of a step, for messages ("open", "write", ...).
const char* step_name(Step step);

// A hook sees each step before it runs, with the path it works on (open,
// stat by name, rename's target, unlink) or nullptr. A non-zero result makes
// the step fail with that errno value instead. A failing write first writes
// part of its bytes (half, when it has more than one), as a disk that fills
// up part way through does; a failing close still closes the descriptor, as
// the kernel does.
using StepHook = int (*)(Step step, const char* path);
void set_step_hook(StepHook hook);  // nullptr removes it

// Opens with O_CLOEXEC added: no program started later inherits the file.
int open(const char* path, int flags, mode_t mode = 0);

// Opens a path that must name a regular file, without ever waiting in open:
// it is opened with O_NONBLOCK and O_NOCTTY (a FIFO without a writer, a
// device or a terminal cannot hold it), checked with fstat, and given back
// blocking. Anything else is closed again and refused: a directory with
// EISDIR, a FIFO, a device or a socket with ENXIO (and, with O_NOFOLLOW,
// a symbolic link with ELOOP). A name that is no regular
// file by stat is refused before it is opened at all, so that a device is not
// even opened.
int open_regular(const char* path, int flags, mode_t mode = 0);

int close(int fd);

// While one lives (on this thread), no call ends the program. Closing a file
// holds one, so that the bytes it still buffers are written even when it is
// closed on the way out after a stop (by a destructor, as the program
// unwinds, where a second exception would abort the program); a call that a
// signal interrupts meanwhile, once a stop was asked for, fails with EINTR
// instead of being made again, so nothing waits on the way out.
class StayUntilDone {
public:
    StayUntilDone();
    ~StayUntilDone();
    StayUntilDone(const StayUntilDone&) = delete;
    StayUntilDone& operator=(const StayUntilDone&) = delete;
};

// One read or write at the file's position (the count may be short).
ssize_t read(int fd, void* buffer, std::size_t n);
ssize_t write(int fd, const void* buffer, std::size_t n);
// Reads at the file's position until n bytes or the end of the file; returns
// the bytes read.
ssize_t read_full(int fd, void* buffer, std::size_t n);
// Writes all n bytes at the file's position; returns n, or -1 when it could
// not (some may be written).
ssize_t write_full(int fd, const void* buffer, std::size_t n);
// The same at an offset, leaving the file's position alone.
ssize_t pread_full(int fd, void* buffer, std::size_t n, off_t offset);
ssize_t pwrite_full(int fd, const void* buffer, std::size_t n, off_t offset);

int fstat(int fd, struct stat* info);
int stat(const char* path, struct stat* info);   // follows a symbolic link
int lstat(const char* path, struct stat* info);  // the link itself
int fchmod(int fd, mode_t mode);
int fsync(int fd);
int ftruncate(int fd, off_t length);
int rename(const char* from, const char* to);
int unlink(const char* path);
int flock(int fd, int operation);

}  // namespace pc::sys
