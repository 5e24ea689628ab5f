// Running a piece of a test in a forked child process.
#pragma once
#include <functional>
#include <sys/types.h>

namespace test {

// Forks; the child runs body and leaves with its result as exit status,
// never returning into the test. Returns the child's pid.
pid_t fork_child(const std::function<int()>& body);
// Waits for the child; its exit status, or 128 + signal when it was killed.
int wait_child(pid_t pid);
inline int run_child(const std::function<int()>& body) { return wait_child(fork_child(body)); }

}  // namespace test
