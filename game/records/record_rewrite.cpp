#include "game/records/record_rewrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/file_names.h"
#include "game/records/record_reader.h"
#include "game/records/system_calls.h"

namespace records {

namespace {

constexpr std::size_t kWriteChunk = 1 << 20;

// A temp.dat of our own: whatever stood under the name (a piece left by a
// crash, a link somewhere else) is removed first, and O_EXCL|O_NOFOLLOW make
// sure that what we write to is the file we just made.
FileHandle create_temp_file(int source_fd) {
    if (sys::unlink(kTempFile) != 0 && errno != ENOENT) return FileHandle();
    FileHandle temp(sys::open(kTempFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    struct stat info {};
    if (temp.is_open() && ::fstat(source_fd, &info) == 0)
        (void)::fchmod(temp.fd(), info.st_mode & 0777);  // keep the old file's permissions
    return temp;
}

// Fills temp with the kept records; returns 0 or an errno value.
int copy_kept_records(int source_fd, int temp_fd, std::size_t record_size, const KeepRecord& keep,
                      RewriteOutcome& outcome) {
    RecordReader reader(source_fd, record_size);
    std::vector<std::uint8_t> pending;
    pending.reserve(kWriteChunk + record_size);
    off_t written = 0;
    auto flush = [&]() -> int {
        if (pending.empty()) return 0;
        if (sys::pwrite_full(temp_fd, pending.data(), pending.size(), written) < 0) return errno;
        written += static_cast<off_t>(pending.size());
        pending.clear();
        return 0;
    };
    for (auto record = reader.next(); !record.empty(); record = reader.next()) {
        if (!keep(record)) {
            ++outcome.dropped;
            continue;
        }
        ++outcome.kept;
        pending.insert(pending.end(), record.begin(), record.end());
        if (pending.size() >= kWriteChunk)
            if (const int error = flush()) return error;
    }
    if (reader.error() != 0) return reader.error();
    return flush();
}

}  // namespace

RewriteOutcome rewrite_records(int source_fd, const char* target, std::size_t record_size,
                               const KeepRecord& keep) {
    RewriteOutcome outcome;
    FileHandle temp = create_temp_file(source_fd);
    if (!temp.is_open()) {
        outcome.error = errno;
        return outcome;
    }
    int error = copy_kept_records(source_fd, temp.fd(), record_size, keep, outcome);
    if (error == 0 && sys::fsync(temp.fd()) != 0) error = errno;
    temp.close();
    if (error == 0 && sys::rename(kTempFile, target) != 0) error = errno;
    if (error != 0) {
        (void)sys::unlink(kTempFile);
        outcome.error = error;
        return outcome;
    }
    outcome.replaced = true;
    outcome.error = sync_current_directory();
    return outcome;
}

}  // namespace records
