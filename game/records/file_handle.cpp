#include "game/records/file_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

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

void close_in_background(FileHandle file) {
    if (!file.is_open()) return;
    const int fd = file.fd();
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        return;  // no thread: `file` closes it here
    }
    file.release();
}

bool is_link_refusal(int error) { return error == ELOOP || error == EMLINK; }
bool is_not_a_file(int error) { return error == EISDIR || error == ENXIO; }

namespace {

// Opens a regular file to be changed, by its own name alone.
FileHandle open_for_change(const char* path, int extra_flags, mode_t mode = 0) {
    FileHandle file(pc::sys::open_regular(path, O_RDWR | O_NOFOLLOW | extra_flags, mode));
    if (!file.is_open()) return file;
    struct stat info {};
    int error = 0;
    if (pc::sys::fstat(file.fd(), &info) != 0)
        error = errno;
    else if (info.st_nlink > 1)
        error = EMLINK;  // another name leads to the same bytes
    if (error != 0) {
        file.close();
        errno = error;
    }
    return file;
}

}  // namespace

FileHandle open_existing(const char* path, bool writable) {
    if (writable) return open_for_change(path, 0);
    return FileHandle(pc::sys::open_regular(path, O_RDONLY));
}

FileHandle open_or_create(const char* path, bool* created) {
    *created = false;
    FileHandle file = open_for_change(path, 0);
    if (file.is_open() || errno != ENOENT) return file;
    file = open_for_change(path, O_CREAT | O_EXCL, 0666);
    if (file.is_open()) {
        *created = true;
        return file;
    }
    // Another program may have made it in between: open what is there now.
    if (errno == EEXIST) file = open_for_change(path, 0);
    return file;
}

}  // namespace records
