// emscripten's C library declares copy_file_range but has none: here it
// answers as a kernel without the call does (ENOSYS), and the run-time's
// file copy goes through its buffer instead.
#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

extern "C" ssize_t copy_file_range(int, off_t*, int, off_t*, size_t, unsigned) {
    errno = ENOSYS;
    return -1;
}
