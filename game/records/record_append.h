// Appending one whole record to a record file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace records {

// Appends `record` behind the whole records of the open file fd (each
// record.size() bytes), which stands under the name `path`, and flushes it to
// disk. The file is never cut in place:
// - When its size is a whole number of records, the record is written behind
//   them; when that write or the flush fails, the file is set back to the
//   size it had, so that no part of the record stays behind.
// - Otherwise (a torn tail left by a crash, or a file that is not the game's)
//   it goes through the rewrite path: every whole record and the new one go
//   into temp.dat, which is renamed over `path`; the old file's bytes are left
//   alone and the piece behind its records is gone.
// A file with other names (a hard link) is refused with EMLINK: its bytes
// would change under another name too.
// Returns 0, or the errno value of the step that failed.
// The caller holds a DirectoryLock.
int append_record(int fd, const char* path, std::span<const std::uint8_t> record);

}  // namespace records
