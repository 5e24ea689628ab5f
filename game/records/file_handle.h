// An open file descriptor that closes itself, and the opens of the game's
// record files.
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
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_ = -1;
};

// Closes the file on a thread of its own, so that the caller does not wait
// for it: closing the last descriptor of a file whose name is gone (the old
// file a rewrite has renamed over) frees its blocks and the pages cached of
// it, which for a large file takes longer than writing it anew. For a file
// that was only read: nothing of it is left to write, so the close is no
// step of any operation (and goes past the system-call seam's hook, which
// sees only the operation's own steps, in their order). Closes at once when
// no thread can be started.
void close_in_background(FileHandle file);

// A record file is a regular file of its own. Anything else is refused at
// once, without a wait (a FIFO or a device is never opened in a way that can
// block): a directory with EISDIR, a FIFO, a device or a socket with ENXIO.
// A file opened to be changed must moreover be reached by its own name
// alone: no byte of a file that the game reaches through a link ever
// changes. A symbolic link is refused with ELOOP, a file with other names
// (a hard link) with EMLINK. Reading follows a symbolic link, which changes
// nothing.

// Opens a record file that must exist, for reading only or for reading and
// writing. On failure the handle is closed and errno tells why.
FileHandle open_existing(const char* path, bool writable);

// Opens a record file for reading and writing, creating it empty when it is
// missing; a file that exists is never emptied. *created tells whether it
// was made.
FileHandle open_or_create(const char* path, bool* created);

// Whether an errno value from the opens above tells of a link refused, or
// of a name that holds no regular file.
bool is_link_refusal(int error);
bool is_not_a_file(int error);

}  // namespace records
