/*
 * Tells whether the directory lock is free by trying it in a child, whose exit releases whatever
 * it took.
 */
#include "tests/game/probing_backend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace test {

bool directory_lock_free() {
    return run_child([] {
               const int fd = open(".", O_RDONLY | O_DIRECTORY);
               return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
           }) == 0;
}

}  // namespace test
