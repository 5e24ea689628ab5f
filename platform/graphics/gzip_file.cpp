/*
 * Reads a whole file into memory in chunks through zlib functions looked up at run time, turning
 * each failure into a std::runtime_error.
 */
#include "platform/graphics/gzip_file.h"

#include <zlib.h>

#include <stdexcept>

#include "platform/host/shared_library.h"

namespace pc {
namespace {

// The zlib functions the files are read with, looked up once.
struct Zlib {
    SharedLibrary library{"libz.so.1"};
    decltype(&gzopen) open = nullptr;
    decltype(&gzread) read = nullptr;
    decltype(&gzerror) error = nullptr;
    decltype(&gzclose) close = nullptr;
    bool ok = false;

    Zlib() {
        ok = library.ok() && library.find(open, "gzopen") && library.find(read, "gzread") &&
             library.find(error, "gzerror") && library.find(close, "gzclose");
    }
};

const Zlib& zlib() {
    // Built on the first call and kept even when loading failed, so later calls throw again
    // without another try.
    static const Zlib loaded;
    if (!loaded.ok) throw std::runtime_error("cannot load zlib: " + loaded.library.error());
    return loaded;
}

}  // namespace

std::vector<std::uint8_t> read_maybe_gzipped(const std::string& path, std::size_t limit) {
    const Zlib& z = zlib();
    gzFile in = z.open(path.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot open it");
    std::vector<std::uint8_t> bytes;
    // The limit is tested only between chunks, so the result can pass it by up to 65535 bytes.
    std::uint8_t chunk[65536];
    int n = 0;
    while (bytes.size() < limit && (n = z.read(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    int err = Z_OK;
    // Copied before the close, because zlib's message belongs to the open stream.
    const std::string message = n < 0 ? z.error(in, &err) : "";
    z.close(in);
    if (n < 0) throw std::runtime_error("cannot read it: " + message);
    return bytes;
}

}  // namespace pc
