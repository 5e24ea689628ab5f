#include "tests/support/writable_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr std::uintptr_t kLargestMapping = 256u << 20;
constexpr std::size_t kChunk = 1u << 20;

struct Mapping {
    std::uintptr_t start, end;
};

std::vector<Mapping> writable_mappings() {
    std::vector<Mapping> out;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms;
        fields >> range >> perms;
        if (perms.size() < 2 || perms[0] != 'r' || perms[1] != 'w') continue;
        const auto dash = range.find('-');
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (end - start <= kLargestMapping) out.push_back({start, end});
    }
    return out;
}

}  // namespace

bool writable_memory_holds(std::string_view bytes) {
    if (bytes.empty()) return true;
    const int fd = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("/proc/self/mem");
        return false;
    }
    // The buffer is read into while it is searched; chunks overlap by the
    // length of the bytes so that a run across two chunks is found too.
    std::vector<char> buffer(kChunk + bytes.size());
    bool found = false;
    for (const Mapping& m : writable_mappings()) {
        for (std::uintptr_t at = m.start; at < m.end && !found; at += kChunk) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uintptr_t>(m.end - at, kChunk + bytes.size() - 1));
            const ssize_t got = ::pread(fd, buffer.data(), want, static_cast<off_t>(at));
            if (got <= 0) break;  // a mapping that cannot be read ([vvar], a guard page)
            const auto begin = buffer.begin(), end = buffer.begin() + got;
            found = std::search(begin, end, bytes.begin(), bytes.end()) != end;
        }
        if (found) break;
    }
    ::close(fd);
    return found;
}

}  // namespace test
