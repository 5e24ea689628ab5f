/*
 * Spawns a child with its output and error output on two pipes, gathers both until they close or
 * the time limit passes, then reaps the child for its exit code. The child's environment comes
 * from environment_with, which only reads this process's own.
 */
#include "tests/support/run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace test {

std::vector<std::string> environment_with(const std::vector<EnvSetting>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // The "=" is part of the match, so a setting for HOME does not drop HOMEPAGE=x.
        const std::string entry = *e;
        const bool overridden = std::any_of(settings.begin(), settings.end(),
                                            [&](const EnvSetting& s) { return entry.rfind(s.name + "=", 0) == 0; });
        if (!overridden) env.push_back(entry);
    }
    // A setting without a value was dropped above and is not added back, which removes it.
    for (const EnvSetting& s : settings)
        if (s.value) env.push_back(s.name + "=" + *s.value);
    return env;
}

CommandResult run_command(const std::vector<std::string>& argv, const std::vector<EnvSetting>& settings) {
    CommandResult result;
    int out[2], err[2];
    // Close-on-exec keeps the original pipe ends out of the program; the copies made by dup2 do
    // not carry the flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // These strings own the characters the pointer arrays refer to, so they must stay unchanged
    // until the spawn returns.
    std::vector<std::string> args = argv, env = environment_with(settings);
    std::vector<char*> arg_ptrs, env_ptrs;
    for (std::string& a : args) arg_ptrs.push_back(a.data());
    for (std::string& e : env) env_ptrs.push_back(e.data());
    arg_ptrs.push_back(nullptr);
    env_ptrs.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env_ptrs.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output.
    close(out[1]);
    close(err[1]);
    // Both pipes at once, so that a program filling one never blocks on it.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open_pipes = rc == 0 ? 2 : 0;
    // One deadline covers the whole run, so a program that keeps printing does not extend it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCommandLimitMs);
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        const int ready = left.count() > 0 ? poll(fds, 2, static_cast<int>(left.count())) : 0;
        if (ready == 0) {
            // Still running at the limit: ended, and told as such.
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        // An interrupted poll is tried again with the time that is left.
        if (ready < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (!fds[i].revents) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                // poll skips an entry whose descriptor is negative and clears its revents, so a
                // closed pipe is counted once.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    close(out[0]);
    close(err[0]);
    // Nothing was started, so there is no child to wait for and exit_code stays -1.
    if (rc != 0) return result;
    int status = 0;
    // A child killed at the limit is reaped here too; SIGKILL is 9, so its exit_code becomes 137.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
    return result;
}

}  // namespace test
