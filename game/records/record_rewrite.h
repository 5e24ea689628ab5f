// Rewriting a record file through temp.dat.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace records {

struct RewriteOutcome {
    int error = 0;          // 0, or the errno value of the step that failed
    bool replaced = false;  // the target now holds the kept records
    std::size_t kept = 0;
    std::size_t dropped = 0;
};

using KeepRecord = std::function<bool(std::span<const std::uint8_t>)>;

// Copies the whole records of source_fd (from its start) that keep() accepts,
// in their order, into a fresh temp.dat (runs of kept records are copied
// inside the kernel), and behind them the records in `append` (none by
// default); keep() sees the first decide_bytes of each record (0: all of
// it). Then flushes temp.dat to disk, renames it over `target` and flushes
// the directory. At every instant one whole file stands under the target's
// name: the old one up to the rename, the new one after; the old file's
// bytes are never changed, and when `target` was a link, the link is what the
// rename replaces, never the file behind it.
// A failure before the rename (temp.dat not creatable, a read or write error,
// a full disk, the rename refused) removes temp.dat and leaves the target as
// it was. A trailing piece shorter than a record is not copied.
// The caller holds a DirectoryLock for the whole rewrite.
RewriteOutcome rewrite_records(int source_fd, const char* target, std::size_t record_size,
                               const KeepRecord& keep, std::size_t decide_bytes = 0,
                               std::span<const std::uint8_t> append = {});

}  // namespace records
