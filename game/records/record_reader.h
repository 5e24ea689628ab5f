// Streaming reads of whole fixed-size records from the start of a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <sys/types.h>
#include <vector>

namespace records {

class RecordReader {
public:
    // Reads fd from offset 0 on, in chunks of whole records: about 1 MiB
    // unless chunk_records says how many records a chunk holds.
    RecordReader(int fd, std::size_t record_size, std::size_t chunk_records = 0);

    // The next whole record, valid until the next call; an empty span at the
    // end of the whole records or after a read error. A trailing piece
    // shorter than a record is never returned: it is no record.
    std::span<const std::uint8_t> next();

    // The whole records of the next chunk, side by side (a multiple of the
    // record size), valid until the next call; empty as next() is. Not to be
    // mixed with next().
    std::span<const std::uint8_t> next_chunk();

    // A read error ended the records early (0 when none did).
    int error() const { return error_; }
    // Whether bytes follow the last whole record (known once next() has
    // returned an empty span without an error).
    bool short_tail() const { return tail_bytes_ != 0; }

private:
    bool fill();

    int fd_;
    std::size_t record_size_;
    std::vector<std::uint8_t> chunk_;
    std::size_t records_in_chunk_ = 0;
    std::size_t next_in_chunk_ = 0;
    off_t file_offset_ = 0;
    bool end_ = false;
    int error_ = 0;
    std::size_t tail_bytes_ = 0;
};

// The leading bytes of each whole record, for scans that decide on a field
// at the front (a name) without reading the rest: large records are read
// field by field, small ones through a RecordReader. Stops before a trailing
// piece shorter than a record.
class RecordPrefixReader {
public:
    RecordPrefixReader(int fd, std::size_t record_size, std::size_t prefix_size);

    // The prefix of the next whole record (valid until the next call), or an
    // empty span at the end or after a read error.
    std::span<const std::uint8_t> next();
    // Index of the record whose prefix next() gave last.
    std::size_t index() const { return next_index_ - 1; }
    int error() const { return whole_reader_ ? whole_reader_->error() : error_; }

private:
    int fd_;
    std::size_t record_size_;
    std::size_t prefix_size_;
    std::vector<std::uint8_t> prefix_;
    std::size_t records_ = 0;  // whole records in the file
    std::size_t next_index_ = 0;
    int error_ = 0;
    std::optional<RecordReader> whole_reader_;
};

}  // namespace records
