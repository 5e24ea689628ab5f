// An open file descriptor that closes itself.
#pragma once

namespace records {

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { close(); }

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    void close();

private:
    int fd_ = -1;
};

// Opens a file that must exist, for reading only or for reading and
// writing. On failure the handle is closed and errno tells why.
FileHandle open_existing(const char* path, bool writable);

// Opens a file for reading and writing, creating it empty when it is missing;
// a file that exists is never emptied. *created tells whether it was made.
FileHandle open_or_create(const char* path, bool* created);

}  // namespace records
