#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

// Module.fifteen (web/page.js) does the browser's part; each returns 0 on
// success and -1 when the browser failed.
EM_ASYNC_JS(int, page_take_files_lock, (), { return await Module.fifteen.takeFilesLock([]); });
// Stores the files under the lock; the record files named (by the file fd
// has open, or by path) changed here and are not read again before.
EM_ASYNC_JS(int, page_store_changes, (int fd, const char* first, const char* second), {
    const paths = [];
    const stream = fd >= 0 ? FS.getStream(fd) : null;
    if (stream) paths.push(stream.path);
    for (const p of [first, second]) if (p) paths.push(UTF8ToString(p));
    return await Module.fifteen.storeChanges(paths);
});
EM_JS(void, page_release_files_lock, (), { Module.fifteen.releaseFilesLock(); });

namespace pc::web {
namespace {

int lock_fd = -1;  // the descriptor holding the lock, or -1

}  // namespace

int lock_files(int fd, int operation) {
    if ((operation & ~LOCK_NB) == LOCK_UN) {
        if (fd == lock_fd) {
            page_release_files_lock();
            lock_fd = -1;
        }
        return 0;
    }
    if (lock_fd >= 0) return 0;  // this program holds it already
    if (page_take_files_lock() != 0) {
        errno = ENOLCK;
        return -1;
    }
    lock_fd = fd;
    return 0;
}

void file_closing(int fd) {
    if (fd == lock_fd) {
        page_release_files_lock();
        lock_fd = -1;
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (lock_fd < 0 && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) page_store_changes(fd, nullptr, nullptr);
}

void files_changed(const char* path, const char* other_path) {
    if (lock_fd < 0) page_store_changes(-1, path, other_path);
}

}  // namespace pc::web
