// Appending one whole record to a record file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace records {

// Appends `record` behind the whole records of the open file fd (each
// record.size() bytes) and flushes it to disk. A trailing piece shorter than
// a record, which no reader takes for a record (a crash in an earlier append
// can leave one), is cut off first so that the new record starts on a record
// boundary. When the write or the flush fails, the file is cut back to the
// whole records it had: no partial record is left behind.
// Returns 0, or the errno value of the step that failed.
int append_record(int fd, std::span<const std::uint8_t> record);

}  // namespace records
