#include "game/records/record_append.h"

#include <cerrno>
#include <sys/stat.h>

#include "game/records/record_rewrite.h"
#include "platform/runtime/system_calls.h"

namespace records {

int append_record(int fd, const char* path, std::span<const std::uint8_t> record) {
    struct stat info {};
    if (pc::sys::fstat(fd, &info) != 0) return errno;
    if (info.st_nlink > 1) return EMLINK;
    const off_t size = info.st_size;
    if (size % static_cast<off_t>(record.size()) != 0) {
        const RewriteOutcome outcome = rewrite_records(
            fd, path, record.size(), [](std::span<const std::uint8_t>) { return true; }, 0, record);
        // Once the new file is in place the record is stored, even when the
        // directory could not be flushed after the rename.
        return outcome.replaced ? 0 : outcome.error;
    }

    int error = 0;
    if (pc::sys::pwrite_full(fd, record.data(), record.size(), size) < 0)
        error = errno;
    else if (pc::sys::fsync(fd) != 0)
        error = errno;
    // Only what this append wrote is taken back.
    if (error != 0) (void)pc::sys::ftruncate(fd, size);
    return error;
}

}  // namespace records
