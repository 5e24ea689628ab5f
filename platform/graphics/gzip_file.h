// Files read through zlib, which the program opens the first time it reads
// one (a game that never shows the graphics screen or a window never
// loads it): gzip-compressed files come out uncompressed, others as they
// are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The file's bytes, uncompressed; reading stops once at least `limit` bytes
// have come. Throws std::runtime_error saying why when zlib cannot be
// loaded ("cannot load zlib: ..."), the file cannot be opened ("cannot open
// it") or read ("cannot read it: ...").
std::vector<std::uint8_t> read_maybe_gzipped(const std::string& path, std::size_t limit = SIZE_MAX);

}  // namespace pc
