#include "game/records/file_handle.h"

#include <cerrno>
#include <fcntl.h>

#include "platform/runtime/system_calls.h"

namespace records {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileHandle::close() {
    if (fd_ >= 0) {
        const int saved = errno;
        pc::sys::close(fd_);
        errno = saved;
        fd_ = -1;
    }
}

FileHandle open_existing(const char* path, bool writable) {
    return FileHandle(pc::sys::open(path, writable ? O_RDWR : O_RDONLY));
}

FileHandle open_or_create(const char* path, bool* created) {
    *created = false;
    FileHandle file(pc::sys::open(path, O_RDWR));
    if (file.is_open() || errno != ENOENT) return file;
    file = FileHandle(pc::sys::open(path, O_RDWR | O_CREAT | O_EXCL, 0666));
    if (file.is_open()) {
        *created = true;
        return file;
    }
    // Another program may have made it in between: open what is there now.
    if (errno == EEXIST) file = FileHandle(pc::sys::open(path, O_RDWR));
    return file;
}

}  // namespace records
