#include "game/records/record_rewrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/file_names.h"
#include "game/records/record_reader.h"
#include "platform/runtime/system_calls.h"

namespace records {

namespace {

constexpr std::size_t kCopyChunk = 8 << 20;  // the most copied in one go

// A temp.dat of our own: whatever stood under the name (a piece left by a
// crash, a link somewhere else) is removed first, and O_EXCL|O_NOFOLLOW make
// sure that what we write to is the file we just made.
FileHandle create_temp_file(int source_fd) {
    if (pc::sys::unlink(kTempFile) != 0 && errno != ENOENT) return FileHandle();
    FileHandle temp(pc::sys::open(kTempFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    struct stat info {};
    if (temp.is_open() && pc::sys::fstat(source_fd, &info) == 0)
        (void)pc::sys::fchmod(temp.fd(), info.st_mode & 0777);  // keep the old file's permissions
    return temp;
}

// Fills temp with the kept records; returns 0 or an errno value.
int copy_kept_records(int source_fd, int temp_fd, std::size_t record_size, std::size_t decide_bytes,
                      const KeepRecord& keep, RewriteOutcome& outcome) {
    RecordPrefixReader reader(source_fd, record_size, decide_bytes == 0 ? record_size : decide_bytes);
    off_t written = 0;
    off_t run_start = 0;  // the kept records not yet copied: [run_start, run_start + run_bytes)
    std::size_t run_bytes = 0;
    auto copy_run = [&]() -> int {
        if (run_bytes == 0) return 0;
        if (pc::sys::copy_full(source_fd, run_start, temp_fd, written, run_bytes) < 0) return errno;
        written += static_cast<off_t>(run_bytes);
        run_bytes = 0;
        return 0;
    };
    for (auto prefix = reader.next(); !prefix.empty(); prefix = reader.next()) {
        const off_t at = static_cast<off_t>(reader.index() * record_size);
        if (!keep(prefix)) {
            ++outcome.dropped;
            if (const int error = copy_run()) return error;
            continue;
        }
        ++outcome.kept;
        if (run_bytes == 0) run_start = at;
        run_bytes += record_size;
        if (run_bytes >= kCopyChunk)
            if (const int error = copy_run()) return error;
    }
    if (reader.error() != 0) return reader.error();
    return copy_run();
}

// Removes temp.dat unless the rewrite got as far as renaming it: after a
// failure, and when a stop ends the program part way through.
class TempFileRemoval {
public:
    ~TempFileRemoval() {
        if (armed_) (void)pc::sys::unlink(kTempFile);
    }
    void disarm() { armed_ = false; }

private:
    bool armed_ = true;
};

}  // namespace

RewriteOutcome rewrite_records(int source_fd, const char* target, std::size_t record_size,
                               const KeepRecord& keep, std::size_t decide_bytes,
                               std::span<const std::uint8_t> append) {
    RewriteOutcome outcome;
    TempFileRemoval removal;
    FileHandle temp = create_temp_file(source_fd);
    if (!temp.is_open()) {
        outcome.error = errno;
        return outcome;
    }
    int error = copy_kept_records(source_fd, temp.fd(), record_size, decide_bytes, keep, outcome);
    if (error == 0 && !append.empty()) {
        const auto at = static_cast<off_t>(outcome.kept * record_size);
        if (pc::sys::pwrite_full(temp.fd(), append.data(), append.size(), at) < 0) error = errno;
    }
    if (error == 0 && pc::sys::fsync(temp.fd()) != 0) error = errno;
    temp.close();
    if (error == 0 && pc::sys::rename(kTempFile, target) != 0) error = errno;
    if (error != 0) {
        outcome.error = error;
        return outcome;
    }
    removal.disarm();
    outcome.replaced = true;
    outcome.error = sync_current_directory();
    return outcome;
}

}  // namespace records
