// Running a piece of a test in a forked child process.
#pragma once
#include <functional>
#include <sys/types.h>

namespace test {

// Forks; the child runs body and leaves with its result as exit status,
// never returning into the test (a pc::ProgramExit it throws gives its
// code, as the game's main does). Returns the child's pid.
pid_t fork_child(const std::function<int()>& body);
// Waits for the child; its exit status, or 128 + signal when it was killed.
int wait_child(pid_t pid);
inline int run_child(const std::function<int()>& body) { return wait_child(fork_child(body)); }

// A child whose end can be waited for with a time limit.
struct TimedChild {
    pid_t pid = -1;
    int gone_fd = -1;  // readable (end of file) once the child has ended
};
TimedChild start_child(const std::function<int()>& body);
// Waits at most limit_ms for the child to end and returns its status as
// wait_child does; when it has not ended by then it is killed, and the result
// is kStillRunning. *took_ms, when given, is how long it took to end.
constexpr int kStillRunning = -2;
int wait_child_within(const TimedChild& child, int limit_ms, double* took_ms = nullptr);

// Waits (without sleeping, for at most a few seconds) until the process is
// asleep in the kernel: blocked in a system call. False when it never was.
bool wait_until_blocked(pid_t pid);

}  // namespace test
