/*
 * Turns a record file into a sequence of whole fixed-size records. RecordReader loads chunks
 * through fill() and hands out spans into its own buffer; RecordPrefixReader either delegates to
 * it or fetches just the front of each record by offset. An empty span stands for the end and for
 * a failure alike, so error() has to be asked after the loop.
 */
#include "game/records/record_reader.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "platform/runtime/system_calls.h"

namespace records {

namespace {
constexpr std::size_t kChunkBytes = 1 << 20;
}

// The chunk holds whole records, so none straddles two reads: 6027-byte records give 1048576 /
// 6027 = 173 a chunk, or 1042671 bytes. A record above 1 MiB still gets a chunk of one.
RecordReader::RecordReader(int fd, std::size_t record_size, std::size_t chunk_records)
    : fd_(fd),
      record_size_(record_size),
      chunk_(record_size *
             (chunk_records > 0 ? chunk_records : std::max<std::size_t>(1, kChunkBytes / record_size))) {}

bool RecordReader::fill() {
    if (end_) return false;
    const ssize_t got = pc::sys::pread_full(fd_, chunk_.data(), chunk_.size(), file_offset_);
    if (got < 0) {
        error_ = errno != 0 ? errno : EIO;
        end_ = true;
        return false;
    }
    const auto bytes = static_cast<std::size_t>(got);
    file_offset_ += got;
    records_in_chunk_ = bytes / record_size_;
    next_in_chunk_ = 0;
    // With 6027-byte records, a last read of 13000 bytes gives 2 records and a tail of 946. A file
    // that ends exactly with a chunk takes one more fill(), which reads 0 bytes.
    if (bytes < chunk_.size()) {
        end_ = true;  // the file ends inside this chunk
        tail_bytes_ = bytes % record_size_;
    }
    return records_in_chunk_ > 0;
}

std::span<const std::uint8_t> RecordReader::next() {
    if (next_in_chunk_ == records_in_chunk_ && !fill()) return {};
    const std::uint8_t* record = chunk_.data() + next_in_chunk_ * record_size_;
    ++next_in_chunk_;
    return {record, record_size_};
}

std::span<const std::uint8_t> RecordReader::next_chunk() {
    if (!fill()) return {};
    next_in_chunk_ = records_in_chunk_;
    return {chunk_.data(), records_in_chunk_ * record_size_};
}

namespace {
// Below this a record is read whole, in chunks: a read call costs about as
// much as copying 16 KiB from the page cache, so one call per field would
// cost more than the bytes it saves.
constexpr std::size_t kFieldReadsFrom = 16384;
}  // namespace

RecordPrefixReader::RecordPrefixReader(int fd, std::size_t record_size, std::size_t prefix_size)
    : fd_(fd), record_size_(record_size), prefix_size_(std::min(prefix_size, record_size)) {
    if (record_size_ < kFieldReadsFrom) {
        whole_reader_.emplace(fd, record_size);
        return;
    }
    struct stat info {};
    if (pc::sys::fstat(fd, &info) != 0) {
        error_ = errno;
        return;
    }
    // Counted once, so records added later are not visited; the division leaves out a short tail.
    records_ = static_cast<std::size_t>(info.st_size) / record_size_;
    prefix_.resize(prefix_size_);
}

std::span<const std::uint8_t> RecordPrefixReader::next() {
    if (whole_reader_) {
        const auto record = whole_reader_->next();
        if (record.empty()) return {};
        ++next_index_;
        return record.first(prefix_size_);
    }
    if (error_ != 0 || next_index_ >= records_) return {};
    const off_t at = static_cast<off_t>(next_index_ * record_size_);
    const ssize_t got = pc::sys::pread_full(fd_, prefix_.data(), prefix_size_, at);
    if (got < 0) {
        error_ = errno != 0 ? errno : EIO;
        return {};
    }
    if (static_cast<std::size_t>(got) < prefix_size_) return {};  // the file was cut meanwhile
    // Advanced only after a full prefix, so that index() names the record just returned.
    ++next_index_;
    return prefix_;
}

}  // namespace records
