// A file in memory (memfd) that each fuzz input is written into, so that the
// readers run on a real file descriptor without touching the disk.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {
// The descriptor of the one memory file, now holding exactly these bytes.
int memory_file_with(const std::uint8_t* data, std::size_t size);
}
