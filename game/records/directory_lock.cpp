#include "game/records/directory_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

#include "game/records/system_calls.h"

namespace records {

namespace {
int lock_depth = 0;
int lock_fd = -1;  // the directory, open while lock_depth > 0
bool lock_taken = false;
}  // namespace

DirectoryLock::DirectoryLock() {
    if (lock_depth++ > 0) return;
    lock_fd = sys::open(".", O_RDONLY | O_DIRECTORY);
    lock_taken = lock_fd >= 0 && sys::flock(lock_fd, LOCK_EX) == 0;
}

DirectoryLock::~DirectoryLock() {
    if (--lock_depth > 0) return;
    if (lock_fd >= 0) sys::close(lock_fd);  // closing releases the lock
    lock_fd = -1;
    lock_taken = false;
}

bool DirectoryLock::held() { return lock_taken; }

int sync_current_directory() {
    int fd = lock_fd;
    const bool own = fd < 0;
    if (own) fd = sys::open(".", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    const int error = sys::fsync(fd) == 0 ? 0 : errno;
    if (own) sys::close(fd);
    return error;
}

}  // namespace records
