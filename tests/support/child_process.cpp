/*
 * Forks children that run a function and leave through _exit, and turns their end into one number.
 * A plain child needs only its pid: fork_child, then wait_child. A timed child also holds the
 * write end of a pipe, so its death shows as end of file, which poll can wait for with a limit. A
 * TimedChild is waited for once, since wait_child_within closes the descriptor and reaps the
 * process.
 */
#include "tests/support/child_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend.h"

namespace test {

namespace {
[[noreturn]] void run_and_leave(const std::function<int()>& body) {
    int code = 99;
    try {
        code = body();
    } catch (const pc::ProgramExit& e) {
        code = e.code;
    } catch (...) {
    }
    // _exit skips the atexit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(code);
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

pid_t fork_child(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) run_and_leave(body);
    return pid;
}

int wait_child(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

TimedChild start_child(const std::function<int()>& body) {
    int gone[2];
    if (pipe(gone) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(gone[0]);  // the write end stays open until the child ends
        run_and_leave(body);
    }
    // The parent's own copy of the write end must go, or the pipe never reaches end of file.
    close(gone[1]);
    return {pid, gone[0]};
}

int wait_child_within(const TimedChild& child, int limit_ms, double* took_ms) {
    const auto start = std::chrono::steady_clock::now();
    pollfd gone{child.gone_fd, POLLIN, 0};
    int ready;
    // An interrupted poll goes on with the time left, held at 0 or above because a negative
    // timeout would wait without limit.
    do ready = poll(&gone, 1, std::max(0, limit_ms - static_cast<int>(ms_since(start))));
    while (ready < 0);
    if (took_ms) *took_ms = ms_since(start);
    close(child.gone_fd);
    if (ready == 0) {
        kill(child.pid, SIGKILL);
        // Reaps the killed child, so that no zombie stays behind.
        wait_child(child.pid);
        return kStillRunning;
    }
    return wait_child(child.pid);
}

bool wait_until_blocked(pid_t pid) {
    const auto start = std::chrono::steady_clock::now();
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    while (ms_since(start) < 5000) {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // pid (name) state ...: the state follows the last ')'.
        const auto close_paren = text.rfind(')');
        if (close_paren != std::string::npos && close_paren + 2 < text.size() && text[close_paren + 2] == 'S')
            return true;
        sched_yield();
    }
    return false;
}

}  // namespace test
