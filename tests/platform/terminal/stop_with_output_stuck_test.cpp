// A stop signal ends a program whose terminal has stopped reading its output
// (a frozen or suspended terminal emulator, a full pseudo-terminal): the
// program is blocked writing a frame when the signal comes, and it must end
// with the stop's exit code and the terminal modes handed back, without the
// terminal ever reading again.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/console/console.h"
#include "platform/host/host.h"
#include "platform/terminal/terminal_backend.h"
#include "tests/platform/terminal/pty_program.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The program: every cell of the screen changed, frame after frame, so
// that each frame is a few kilobytes for the terminal.
[[noreturn]] void run_flooding_program() {
    const int code = pc::run_program("flood", pc::make_terminal_backend, [] {
        for (int frame = 0;; ++frame) {
            const std::string row(80, static_cast<char>('A' + frame % 26));
            for (int y = 1; y <= 24; ++y) {
                pc::gotoxy(1, y);
                pc::cputs_plain(row.c_str());
            }
            pc::delay(1);
        }
    });
    _exit(code);
}

// The program on a terminal that the test never reads.
class StuckTerminal {
public:
    StuckTerminal() {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            test::set_program_environment("xterm-256color");
            run_flooding_program();
        }
        if (pid_ > 0) pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    }
    ~StuckTerminal() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {master_, pidfd_})
            if (fd >= 0) close(fd);
    }
    StuckTerminal(const StuckTerminal&) = delete;
    StuckTerminal& operator=(const StuckTerminal&) = delete;

    bool started() const { return pid_ > 0 && pidfd_ >= 0; }
    pid_t pid() const { return pid_; }

    // Whether the program sleeps in a write to its standard output (the
    // kernel's view of it: "1 0x1 ..." is write(1, ...)).
    bool blocked_writing() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
        std::string number, fd;
        file >> number >> fd;
        return number == "1" && fd == "0x1";
    }

    // Waits until the program has stayed blocked writing for `settle`
    // looks in a row (each after up to 10 ms): its output is full.
    bool wait_blocked(int timeout_ms, int settle = 5) {
        const Clock::time_point end = Clock::now() + milliseconds(timeout_ms);
        int in_a_row = 0;
        while (Clock::now() < end) {
            in_a_row = blocked_writing() ? in_a_row + 1 : 0;
            if (in_a_row >= settle) return true;
            if (wait_ended(10)) return false;
        }
        return false;
    }

    // Waits up to timeout_ms for the program to end, reading nothing.
    bool wait_ended(int timeout_ms) {
        if (reaped_) return true;
        pollfd ended{pidfd_, POLLIN, 0};
        if (poll(&ended, 1, timeout_ms) <= 0) return false;
        if (waitpid(pid_, &status_, 0) != pid_) return false;
        reaped_ = true;
        return true;
    }
    int status() const { return status_; }

    termios modes() const {
        termios now{};
        tcgetattr(master_, &now);
        return now;
    }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    int pidfd_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

struct StopCase {
    const char* name;
    int signo;
};

class StopWithOutputStuck : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopWithOutputStuck, EndsTheProgramWithoutTheTerminalReadingAgain) {
    const StopCase& c = GetParam();
    StuckTerminal terminal;
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_blocked(5000)) << "the program never filled the terminal's output";

    ASSERT_EQ(kill(terminal.pid(), c.signo), 0);
    const Clock::time_point signalled = Clock::now();
    ASSERT_TRUE(terminal.wait_ended(3000)) << "still running 3 s after " << c.name << " (blocked writing: "
                                           << terminal.blocked_writing() << ")";
    EXPECT_LT(Clock::now() - signalled, milliseconds(1500)) << "the stop took its time";
    ASSERT_TRUE(WIFEXITED(terminal.status())) << "killed by signal " << WTERMSIG(terminal.status());
    EXPECT_EQ(WEXITSTATUS(terminal.status()), 128 + c.signo);
    const termios modes = terminal.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON) << "line editing (cooked mode) is back";
    EXPECT_TRUE(modes.c_lflag & ECHO) << "echo is back";
    EXPECT_TRUE(modes.c_lflag & ISIG) << "the terminal's signal keys are back";
}

INSTANTIATE_TEST_SUITE_P(Stops, StopWithOutputStuck,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGHUP", SIGHUP},
                                           StopCase{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace
