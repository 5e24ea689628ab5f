#include "game/records/record_rewrite.h"

#include <algorithm>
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

// Fills temp with the kept records; returns 0 or an errno value. The old
// file is read in chunks of whole records, and each run of kept records
// in a chunk goes out in one write: the bytes pass through this process
// once, as in a plain copy.
int copy_kept_records(int source_fd, int temp_fd, std::size_t record_size, std::size_t decide_bytes,
                      const KeepRecord& keep, RewriteOutcome& outcome) {
    RecordReader reader(source_fd, record_size);
    const std::size_t decide = decide_bytes == 0 ? record_size : std::min(decide_bytes, record_size);
    off_t written = 0;
    for (auto chunk = reader.next_chunk(); !chunk.empty(); chunk = reader.next_chunk()) {
        std::size_t run_start = 0, run_bytes = 0;  // kept records not yet written, within the chunk
        auto write_run = [&]() -> int {
            if (run_bytes == 0) return 0;
            if (pc::sys::pwrite_full(temp_fd, chunk.data() + run_start, run_bytes, written) < 0) return errno;
            written += static_cast<off_t>(run_bytes);
            run_bytes = 0;
            return 0;
        };
        for (std::size_t at = 0; at < chunk.size(); at += record_size) {
            if (!keep(chunk.subspan(at, decide))) {
                ++outcome.dropped;
                if (const int error = write_run()) return error;
                continue;
            }
            ++outcome.kept;
            if (run_bytes == 0) run_start = at;
            run_bytes += record_size;
        }
        if (const int error = write_run()) return error;
    }
    return reader.error();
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
