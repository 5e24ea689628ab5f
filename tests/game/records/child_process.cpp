/*
 * Runs a function in a forked child and turns the way it ended into one number.
 */
#include "tests/game/records/child_process.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

pid_t fork_child(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Stays the exit status when body throws.
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        // Skips the exit handlers and buffered output inherited from the parent.
        _exit(code);
    }
    return pid;
}

int wait_child(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace test
