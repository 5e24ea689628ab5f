// The system calls the record files go through, in one place, so that tests
// can make any step fail (disk full, a rename refused) or stop the process at
// it, without which those paths could only be reached by chance.
#pragma once
#include <cstddef>
#include <sys/types.h>

namespace records::sys {

enum class Step { open, read, write, fsync, ftruncate, rename, unlink, lock };

// A hook sees each step before it runs. A non-zero result makes the step fail
// with that errno value. A failing write first writes part of its bytes, as
// a disk that fills up part way through does.
using StepHook = int (*)(Step step, const char* path);
void set_step_hook(StepHook hook);  // nullptr removes it

// Each returns what the system call returns (-1 with errno on failure), with
// EINTR retried.
int open(const char* path, int flags, mode_t mode = 0);
int close(int fd);
// Reads until n bytes or the end of the file; returns the bytes read.
ssize_t pread_full(int fd, void* buffer, std::size_t n, off_t offset);
// Writes all n bytes; returns n, or -1 when it could not (some may be written).
ssize_t pwrite_full(int fd, const void* buffer, std::size_t n, off_t offset);
// Copies n bytes from in_fd at in_offset to out_fd at out_offset inside the
// kernel (copy_file_range), or through a buffer where the file system cannot;
// returns n, or -1 when it could not. Counts as a write step.
ssize_t copy_full(int in_fd, off_t in_offset, int out_fd, off_t out_offset, std::size_t n);
int fsync(int fd);
int ftruncate(int fd, off_t length);
int rename(const char* from, const char* to);
int unlink(const char* path);
int flock(int fd, int operation);

}  // namespace records::sys
