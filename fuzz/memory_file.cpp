/*
 * Reuses one memfd for the whole process, emptied and refilled by each call.
 */
#include "fuzz/memory_file.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

int memory_file_with(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        // pwrite may take only part, hence the loop, and leaves the descriptor's offset alone.
        const ssize_t put = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (put <= 0) std::abort();
        done += static_cast<std::size_t>(put);
    }
    return fd;
}

}  // namespace fuzz
