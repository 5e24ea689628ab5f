/*
 * Tries numbered names in turn until one can be created, then writes the PNG through a stdio
 * stream; any failure other than a taken name ends the search with an exception.
 */
#include "platform/window/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pc::win {

std::string write_new_png(const IndexedImage& image, const std::string& directory, const std::string& prefix) {
    for (int n = 1; n <= kMaxScreenshots; ++n) {
        char name[32];
        // Padded to four digits: n = 7 gives "-0007.png".
        std::snprintf(name, sizeof name, "-%04d.png", n);
        const std::string path = directory + "/" + prefix + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
        // On success the stream owns fd, and fclose() closes both.
        std::FILE* out = ::fdopen(fd, "wb");
        if (!out) {
            ::close(fd);
            ::unlink(path.c_str());
            throw std::runtime_error("cannot write " + path);
        }
        std::string problem = write_png(image, out);
        // Buffered bytes may reach the disk only here, so closing can fail too; an earlier problem
        // from write_png() is kept.
        if (std::fclose(out) != 0 && problem.empty()) problem = std::strerror(errno);
        if (!problem.empty()) {
            ::unlink(path.c_str());  // no half-written picture left under a screenshot's name
            throw std::runtime_error("cannot write " + path + ": " + problem);
        }
        return path;
    }
    throw std::runtime_error("every screenshot name up to " + prefix + "-9999.png is taken in " + directory);
}

}  // namespace pc::win
