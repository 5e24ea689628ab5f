#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

// Module.fifteen (web/page.js) does the browser's part; each returns 0 on
// success and -1 when the browser failed.
EM_ASYNC_JS(int, page_store_files, (), { return await Module.fifteen.storeFiles(); });
EM_ASYNC_JS(int, page_take_files_lock, (), { return await Module.fifteen.takeFilesLock(); });
EM_JS(void, page_release_files_lock, (), { Module.fifteen.releaseFilesLock(); });

namespace pc::web {
namespace {

int lock_fd = -1;  // the descriptor holding the lock, or -1

int store_outside_lock() {
    if (page_take_files_lock() != 0) return -1;
    const int result = page_store_files();
    page_release_files_lock();
    return result;
}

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
    if (lock_fd < 0 && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) store_outside_lock();
}

void files_changed() {
    if (lock_fd < 0) store_outside_lock();
}

}  // namespace pc::web
