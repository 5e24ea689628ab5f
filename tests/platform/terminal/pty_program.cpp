/*
 * Runs a program on a pseudo-terminal and plays the terminal's part from the master side. The
 * constructor opens the pair, forks and executes the program; its output then gathers in output_,
 * where wait_for() searches from mark_ on. A pidfd lets one poll() watch for the program's end
 * together with the terminal's traffic. Only wait_end() and the destructor reap the child, and
 * reaped_ keeps that from happening twice. The loops that type a lot also read, since a program
 * blocked on its output would stop taking input.
 */
#include "tests/platform/terminal/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

long long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

namespace {

// Never negative, because poll() takes a negative time-out as waiting for ever.
int ms_left(long long end) { return static_cast<int>(std::max(0LL, end - now_ms())); }

}  // namespace

// Changes the calling process's own environment, so it belongs after fork(), where the tests'
// environment stays as it was.
void set_program_environment(const char* term) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("ESCDELAY");
    unsetenv("TMUX");  // the test's terminal is not the tmux the tests may run in
}

PtyProgram::PtyProgram(const std::string& binary, const PtyOptions& options) {
    // An array and not a pointer to a literal: mkdtemp() writes the chosen name over the X's.
    char dir_template[] = "/tmp/fifteen-pty-XXXXXX";
    if (!mkdtemp(dir_template)) throw std::runtime_error("mkdtemp failed");
    dir_ = dir_template;

    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(options.columns);
    ws.ws_row = static_cast<unsigned short>(options.rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
    // The program must not inherit the master: a copy held there would keep the terminal alive
    // after close_terminal().
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    // Taken before the fork, so that modes_at_start() holds nothing the program has set.
    tcgetattr(slave_, &start_modes_);

    // The pointers borrow from binary and options.args, which outlive the fork; the list must end
    // with a null pointer.
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The program starts as from a shell: its own session on this
        // terminal, default signal handling, nothing blocked.
        sigset_t none;
        // The signal mask and ignored signals survive execv(), so what the test runner had set
        // would otherwise reach the program.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH}) ::signal(signo, SIG_DFL);
        // After the loop, which would set SIGHUP back to its default. The :: is needed because the
        // member signal() hides the C function.
        if (options.ignore_hangup) ::signal(SIGHUP, SIG_IGN);
        // Makes the slave the controlling terminal and the standard streams. Failures leave by
        // _exit(), which runs none of the exit handlers copied from the test; wait_end() reports
        // them as exit code 126, or 127 when execv() fails.
        if (login_tty(slave_) != 0) _exit(126);
        if (chdir(dir_.c_str()) != 0) _exit(126);
        set_program_environment(options.term);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // Becomes readable when the program ends. Even a child that has ended already can be opened,
    // as its pid stays taken until it is reaped.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ < 0) throw std::runtime_error("pidfd_open failed");
}

PtyProgram::~PtyProgram() {
    // Once reaped, the pid may belong to another process, so it must not be killed then.
    if (!reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, pidfd_})
        if (fd >= 0) close(fd);
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void PtyProgram::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("cannot type into the terminal");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtyProgram::read_some(int timeout_ms) {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0 || !(p.revents & POLLIN)) return false;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool PtyProgram::wait_for(std::string_view text, int timeout_ms) {
    const long long end = now_ms() + timeout_ms;
    for (;;) {
        // Searches again from the mark after each read, so text split over two reads, "rea" and
        // then "dy", is still found.
        if (output_.find(text, mark_) != std::string::npos) return true;
        if (now_ms() >= end) return false;
        read_some(ms_left(end));
    }
}

void PtyProgram::resize(int columns, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyProgram::signal(int signo) { kill(pid_, signo); }

void PtyProgram::close_terminal() {
    close(master_);
    master_ = -1;
    // The slave is hung up with the master; what the test held of it is gone too.
    close(slave_);
    slave_ = -1;
}

Ending PtyProgram::wait_end(int timeout_ms) {
    // A child can be waited for only once; later calls get the stored result.
    if (reaped_) return ending_;
    const long long end = now_ms() + timeout_ms;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            ending_.ended = true;
            if (WIFEXITED(status)) ending_.exit_code = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) ending_.signal = WTERMSIG(status);
            // Collects what the program wrote just before it ended and is still in the terminal.
            while (read_some(0)) {
            }
            return ending_;
        }
        if (now_ms() >= end) return ending_;
        // Output is read while waiting, so that the program never blocks on
        // a full terminal.
        pollfd fds[2] = {{pidfd_, POLLIN, 0}, {master_, POLLIN, 0}};
        // After close_terminal() only the pidfd is polled, and fds[1].revents keeps its initial 0.
        if (poll(fds, master_ >= 0 ? 2 : 1, ms_left(end)) > 0 && (fds[1].revents & POLLIN)) read_some(0);
    }
}

std::size_t PtyProgram::type_draining(std::string_view bytes, int timeout_ms) {
    std::size_t typed = 0;
    const long long end = now_ms() + timeout_ms;
    const int flags = fcntl(master_, F_GETFL);
    // POLLOUT promises room for some bytes, not for all; a blocking write could wait for a program
    // that is itself waiting for its output to be read.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    while (typed < bytes.size() && now_ms() < end) {
        pollfd fds[2] = {{pidfd_, POLLIN, 0}, {master_, POLLIN | POLLOUT, 0}};
        if (poll(fds, 2, ms_left(end)) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) break;  // the program ended
        if (fds[1].revents & POLLIN) read_some(0);
        if (fds[1].revents & POLLOUT) {
            const ssize_t n = write(master_, bytes.data() + typed, bytes.size() - typed);
            if (n > 0) typed += static_cast<std::size_t>(n);
        }
        if (fds[1].revents & (POLLHUP | POLLERR)) break;
    }
    // send() relies on a blocking master.
    fcntl(master_, F_SETFL, flags);
    return typed;
}

std::size_t PtyProgram::read_for(int ms) {
    const std::size_t before = output_.size();
    const long long end = now_ms() + ms;
    while (now_ms() < end) {
        pollfd fds[2] = {{pidfd_, POLLIN, 0}, {master_, POLLIN, 0}};
        if (poll(fds, 2, ms_left(end)) < 0 && errno != EINTR) break;
        // Read before the end is looked at, so output that arrives along with it is counted.
        if (fds[1].revents & POLLIN) read_some(0);
        if (fds[0].revents & POLLIN) break;
    }
    return output_.size() - before;
}

bool PtyProgram::ended() { return wait_end(0).ended; }

bool PtyProgram::wait_input_taken(int timeout_ms) {
    const long long end = now_ms() + timeout_ms;
    for (;;) {
        int pending = 0;
        // Counts the input still waiting on the program's side of the terminal.
        if (ioctl(slave_, FIONREAD, &pending) != 0) return false;
        if (pending == 0) return true;
        if (now_ms() >= end) return false;
        // Reading the output meanwhile keeps the program from blocking on it.
        read_some(1);
    }
}

PtyProgram::Flood PtyProgram::flood_then_signal(std::string_view unit, int flood_ms, int signo, int timeout_ms) {
    Flood f;
    std::string block;
    while (block.size() < 65536) block.append(unit);
    std::size_t at = 0;  // of the block, already typed
    const int flags = fcntl(master_, F_GETFL);
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    const long long flood_end = now_ms() + flood_ms;
    long long signalled = -1;
    long long end = flood_end + timeout_ms;
    for (;;) {
        if (signalled < 0 && now_ms() >= flood_end) {
            kill(pid_, signo);
            signalled = now_ms();
        }
        pollfd fds[2] = {{pidfd_, POLLIN, 0}, {master_, POLLIN | POLLOUT, 0}};
        // Before the signal the wait stops at flood_end, so that a quiet terminal does not delay
        // the signal.
        const int wait = signalled < 0 ? ms_left(flood_end) : ms_left(end);
        if (poll(fds, 2, wait) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            // 0 means the program ended before the signal was sent; -1 stays if its end was not
            // seen.
            f.stop_ms = signalled < 0 ? 0 : now_ms() - signalled;
            break;
        }
        if (fds[1].revents & POLLIN) {
            char buffer[65536];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            // Beyond 16 MiB output is still read, to keep the program running, but no longer
            // stored.
            if (n > 0 && output_.size() < (1u << 24)) output_.append(buffer, static_cast<std::size_t>(n));
        }
        if (fds[1].revents & POLLOUT) {
            const ssize_t n = write(master_, block.data() + at, block.size() - at);
            if (n > 0) {
                f.typed += static_cast<std::size_t>(n);
                at += static_cast<std::size_t>(n);
                // The block holds whole units, so starting over continues the sequence without a
                // cut unit, even after partial writes.
                if (at == block.size()) at = 0;
            }
        }
        if (signalled >= 0 && now_ms() >= end) break;
    }
    fcntl(master_, F_SETFL, flags);
    f.ending = wait_end(0);
    return f;
}

termios PtyProgram::modes() const {
    termios t{};
    // Asked of the slave the test holds open, so it still answers after the program has ended.
    tcgetattr(slave_, &t);
    return t;
}

}  // namespace test
