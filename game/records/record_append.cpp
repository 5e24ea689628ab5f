#include "game/records/record_append.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/runtime/system_calls.h"

namespace records {

int append_record(int fd, std::span<const std::uint8_t> record) {
    struct stat info {};
    if (pc::sys::fstat(fd, &info) != 0) return errno;
    const off_t size = info.st_size;
    const off_t whole = size - size % static_cast<off_t>(record.size());

    int error = 0;
    if (whole != size && pc::sys::ftruncate(fd, whole) != 0) return errno;
    if (pc::sys::pwrite_full(fd, record.data(), record.size(), whole) < 0)
        error = errno;
    else if (pc::sys::fsync(fd) != 0)
        error = errno;
    if (error != 0) (void)pc::sys::ftruncate(fd, whole);
    return error;
}

}  // namespace records
