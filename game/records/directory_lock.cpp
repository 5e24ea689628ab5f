#include "game/records/directory_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

#include "platform/runtime/system_calls.h"

namespace records {

namespace {
int lock_depth = 0;
int lock_fd = -1;  // the directory, open while lock_depth > 0
bool lock_taken = false;
}  // namespace

DirectoryLock::DirectoryLock() {
    if (lock_depth > 0) {
        ++lock_depth;
        return;
    }
    const int fd = pc::sys::open(".", O_RDONLY | O_DIRECTORY);
    bool taken = false;
    try {
        taken = fd >= 0 && pc::sys::flock(fd, LOCK_EX) == 0;
    } catch (...) {
        // A stop asked for while waiting for the lock: nothing is held.
        if (fd >= 0) pc::sys::close(fd);
        throw;
    }
    lock_fd = fd;
    lock_taken = taken;
    lock_depth = 1;
}

DirectoryLock::~DirectoryLock() {
    if (--lock_depth > 0) return;
    if (lock_fd >= 0) pc::sys::close(lock_fd);  // closing releases the lock
    lock_fd = -1;
    lock_taken = false;
}

bool DirectoryLock::held() { return lock_taken; }

int sync_current_directory() {
    int fd = lock_fd;
    const bool own = fd < 0;
    if (own) fd = pc::sys::open(".", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    const int error = pc::sys::fsync(fd) == 0 ? 0 : errno;
    if (own) pc::sys::close(fd);
    return error;
}

}  // namespace records
