// The run-time's file services: every call reports its step to the hook and
// fails as the hook asks, sequential and positional transfers move every
// byte, files are never inherited, a stop ends a call that waits, and only
// regular files are opened by open_regular, without waiting.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/backend.h"
#include "platform/runtime/stop_request.h"
#include "platform/runtime/system_calls.h"
#include "tests/platform/runtime/step_faults.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::sys::Step;
using test::Bytes;

std::vector<std::pair<Step, std::string>> seen;
int record_step(Step step, const char* path) {
    seen.emplace_back(step, path ? path : "");
    return 0;
}

class SystemCallsTest : public ::testing::Test {
protected:
    ~SystemCallsTest() override {
        pc::sys::set_step_hook(nullptr);
        pc::clear_stop_signal();
    }
    test::TempDir dir;
};

Bytes counting_bytes(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 7);
    return bytes;
}

// Each call, made on a file "f" (and "g"), with the step it must report.
struct Call {
    const char* what;
    Step step;
    const char* path;                  // what the hook is told, "" for none
    std::function<long(int fd)> run;  // the call's result
};

std::vector<Call> calls() {
    static char buffer[64];
    static struct stat info;
    return {
        {"open", Step::open, "f", [](int) { return pc::sys::open("f", O_RDONLY); }},
        {"open_regular", Step::stat, "f", [](int) { return pc::sys::open_regular("f", O_RDONLY); }},
        {"read", Step::read, "", [](int fd) { return pc::sys::read(fd, buffer, 4); }},
        {"write", Step::write, "", [](int fd) { return pc::sys::write(fd, "abcd", 4); }},
        {"read_full", Step::read, "", [](int fd) { return pc::sys::read_full(fd, buffer, 4); }},
        {"write_full", Step::write, "", [](int fd) { return pc::sys::write_full(fd, "abcd", 4); }},
        {"pread_full", Step::read, "", [](int fd) { return pc::sys::pread_full(fd, buffer, 4, 0); }},
        {"pwrite_full", Step::write, "", [](int fd) { return pc::sys::pwrite_full(fd, "abcd", 4, 0); }},
        {"fstat", Step::stat, "", [](int fd) { return pc::sys::fstat(fd, &info); }},
        {"stat", Step::stat, "f", [](int) { return pc::sys::stat("f", &info); }},
        {"lstat", Step::stat, "f", [](int) { return pc::sys::lstat("f", &info); }},
        {"fchmod", Step::chmod, "", [](int fd) { return pc::sys::fchmod(fd, 0600); }},
        {"fsync", Step::fsync, "", [](int fd) { return pc::sys::fsync(fd); }},
        {"ftruncate", Step::ftruncate, "", [](int fd) { return pc::sys::ftruncate(fd, 2); }},
        {"rename", Step::rename, "g", [](int) { return pc::sys::rename("f", "g"); }},
        {"unlink", Step::unlink, "f", [](int) { return pc::sys::unlink("f"); }},
        {"flock", Step::lock, "", [](int fd) { return pc::sys::flock(fd, LOCK_EX); }},
        {"close", Step::close, "", [](int fd) { return pc::sys::close(fd); }},
    };
}

TEST_F(SystemCallsTest, EveryCallTellsItsStepAndFailsWhenTheHookSaysSo) {
    const Bytes content = counting_bytes(8);
    for (const Call& call : calls()) {
        test::write_file("f", content);
        {
            const int fd = ::open("f", O_RDWR);
            seen.clear();
            pc::sys::set_step_hook(record_step);
            const long result = call.run(fd);
            EXPECT_GE(result, 0) << call.what;
            pc::sys::set_step_hook(nullptr);
            if (call.step == Step::open || std::string(call.what) == "open_regular") ::close(static_cast<int>(result));
            ASSERT_FALSE(seen.empty()) << call.what;
            EXPECT_EQ(seen.front().first, call.step) << call.what << " told " << pc::sys::step_name(seen.front().first);
            EXPECT_EQ(seen.front().second, call.path) << call.what;
            if (call.step != Step::close) ::close(fd);
        }
        ::unlink("g");
        test::write_file("f", content);
        const int fd = ::open("f", O_RDWR);
        long result = 0;
        {
            test::StepFault fault(call.step, 1, EDQUOT);
            errno = 0;
            result = call.run(fd);
            EXPECT_TRUE(fault.fired()) << call.what;
        }
        EXPECT_EQ(result, -1) << call.what;
        EXPECT_EQ(errno, EDQUOT) << call.what;
        // A refused call changed nothing, but for the half that a failing
        // write writes, as a disk filling up does.
        Bytes expected = content;
        if (call.step == Step::write) {
            expected[0] = 'a';
            expected[1] = 'b';
        }
        EXPECT_EQ(test::read_file("f"), expected) << call.what;
        EXPECT_FALSE(test::file_exists("g")) << call.what;
        if (call.step == Step::close)
            EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "a failing close still closes";
        else
            ::close(fd);
    }
}

TEST_F(SystemCallsTest, SequentialAndPositionalTransfersMoveEveryByte) {
    const Bytes data = counting_bytes((1 << 20) + 5000);  // over a MiB, a transfer of many pages
    int fd = pc::sys::open("f", O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pc::sys::write_full(fd, data.data(), 1000), 1000);
    ASSERT_EQ(pc::sys::write_full(fd, data.data() + 1000, data.size() - 1000), static_cast<ssize_t>(data.size() - 1000));
    EXPECT_EQ(test::read_file("f"), data);

    Bytes back(data.size() + 10);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    EXPECT_EQ(pc::sys::read_full(fd, back.data(), 10), 10);
    EXPECT_EQ(pc::sys::read_full(fd, back.data() + 10, back.size()), static_cast<ssize_t>(data.size() - 10))
        << "a read stops at the end of the file";
    back.resize(data.size());
    EXPECT_EQ(back, data);

    Bytes middle(100);
    EXPECT_EQ(pc::sys::pread_full(fd, middle.data(), middle.size(), 5000), 100);
    EXPECT_TRUE(std::equal(middle.begin(), middle.end(), data.begin() + 5000));
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(data.size())) << "positional reads leave the position";

    EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "no program started later inherits the file";
    pc::sys::close(fd);
}

int alarms = 0;
int alarm_pipe = -1;
// Counts the alarms; at the third, tells the test through a pipe.
void count_alarm(int) {
    if (++alarms == 3) (void)!::write(alarm_pipe, "3", 1);
}
void note_stop(int signo) { pc::note_stop_signal(signo); }

void every_ms(int ms, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;  // no SA_RESTART: a wait returns EINTR
    sigaction(SIGALRM, &action, nullptr);
    itimerval timer{};
    timer.it_value.tv_usec = ms * 1000;
    timer.it_interval.tv_usec = ms * 1000;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

TEST_F(SystemCallsTest, AnInterruptedCallIsMadeAgainUnlessAStopWasAskedFor) {
    // The parent holds the directory's lock; the child waits for it.
    int held = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    alarm_pipe = told[1];

    // Signals that ask for no stop interrupt the wait three times and more;
    // it goes on each time, and ends when the lock is given up.
    const pid_t waiter = fork();
    if (waiter == 0) {
        ::close(held);  // the lock belongs to the parent's open file alone
        every_ms(2, count_alarm);
        const int fd = pc::sys::open(".", O_RDONLY | O_DIRECTORY);
        _exit(pc::sys::flock(fd, LOCK_EX) == 0 && alarms >= 3 ? 0 : 3);
    }
    char byte = 0;
    ASSERT_EQ(::read(told[0], &byte, 1), 1);
    ::close(held);  // the lock is free: the waiter gets it
    int status = 0;
    ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // A stop noted while it waits, or before it begins, ends the program
    // with 128 + the signal; the lock is never taken.
    held = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    for (const bool before : {false, true}) {
        const int code = test::run_child([before] {
            const int fd = pc::sys::open(".", O_RDONLY | O_DIRECTORY);
            if (before)
                pc::note_stop_signal(SIGTERM);
            else
                every_ms(5, note_stop);
            pc::sys::flock(fd, LOCK_EX);
            return 4;
        });
        EXPECT_EQ(code, 128 + (before ? SIGTERM : SIGALRM)) << (before ? "stop before" : "stop while waiting");
    }
    ::close(held);
    ::close(told[0]);
    ::close(told[1]);
}

TEST_F(SystemCallsTest, OpenRegularOpensRegularFilesOnlyAndNeverWaits) {
    test::write_file("plain", counting_bytes(4));
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0700), 0);
    ASSERT_EQ(symlink("/dev/zero", "device"), 0);
    ASSERT_EQ(symlink("plain", "link"), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* path;
        int flags;
        int error;  // 0: opened
    } cases[] = {
        {"plain", O_RDWR, 0},
        {"link", O_RDONLY, 0},
        {"link", O_RDWR | O_NOFOLLOW, ELOOP},
        {"missing", O_RDWR, ENOENT},
        {"new", O_RDWR | O_CREAT | O_EXCL, 0},
        {"fifo", O_RDONLY, ENXIO},
        {"fifo", O_RDWR, ENXIO},
        {"fifo", O_WRONLY, ENXIO},
        {"device", O_RDONLY, ENXIO},
        {"device", O_RDWR | O_NOFOLLOW, ELOOP},
        {"socket", O_RDWR, ENXIO},
        {"folder", O_RDONLY, EISDIR},
    };
    for (const auto& c : cases) {
        errno = 0;
        const int fd = pc::sys::open_regular(c.path, c.flags, 0600);
        if (c.error == 0) {
            EXPECT_GE(fd, 0) << c.path << ": " << std::strerror(errno);
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.path << " is given back blocking";
            ::close(fd);
        } else {
            EXPECT_EQ(fd, -1) << c.path;
            EXPECT_EQ(errno, c.error) << c.path << ": " << std::strerror(errno);
        }
    }
    ::close(sock);
}

TEST_F(SystemCallsTest, OpenRegularRefusesWhatWasPutUnderTheNameAfterItWasLookedAt) {
    // The name is looked at, then opened: a FIFO put there in between is
    // found by fstat on what was opened, and refused without a wait.
    test::write_file("f", counting_bytes(4));
    static bool swapped;
    swapped = false;
    pc::sys::set_step_hook([](Step step, const char*) {
        if (step == Step::open && !swapped) {
            swapped = true;
            ::unlink("f");
            ::mkfifo("f", 0600);
        }
        return 0;
    });
    errno = 0;
    EXPECT_EQ(pc::sys::open_regular("f", O_RDONLY), -1);
    EXPECT_EQ(errno, ENXIO);
    EXPECT_TRUE(swapped);
}

}  // namespace
