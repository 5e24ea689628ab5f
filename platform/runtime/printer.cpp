#include "platform/runtime/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/runtime/printer_state.h"
#include "platform/runtime/stop_request.h"
#include "platform/runtime/system_calls.h"

extern char** environ;

namespace pc {
namespace {

constexpr std::size_t kQueueLimit = 4096;  // flushed beyond this many bytes

PrinterState& printer() { return printer_state(); }

bool fail(const std::string& why) {
    PrinterState& p = printer();
    p.failed = true;
    if (p.error.empty()) p.error = why;
    p.pending.clear();
    return false;
}

std::string system_error(const std::string& what, int error) { return what + ": " + std::strerror(error); }

std::vector<std::string> printer_command() {
    const char* setting = std::getenv("FIFTEEN_PRINTER");
    std::string line = setting != nullptr ? setting : "";
    if (line.find_first_not_of(" \t") == std::string::npos) line = kDefaultPrinterCommand;
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return words;
}

std::string command_text() {
    std::string text;
    for (const std::string& w : printer_command()) text += (text.empty() ? "" : " ") + w;
    return text;
}

// A device that is not ready must not hang the open: opened without waiting,
// then written to blocking.
bool open_device(const char* path) {
    const int fd = sys::open(path, O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(system_error(std::string("cannot open ") + path, errno));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    printer().fd = fd;
    return true;
}

bool start_command() {
    const std::vector<std::string> words = printer_command();
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return fail(system_error("cannot make a pipe", errno));
    const int errors = ::memfd_create("printer-errors", MFD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[0]);
    if (spawned != 0) {
        ::close(pipe_fds[1]);
        if (errors >= 0) ::close(errors);
        return fail(system_error("cannot start " + command_text(), spawned));
    }
    // Written without blocking (see send_all).
    ::fcntl(pipe_fds[1], F_SETFL, ::fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
    printer().fd = pipe_fds[1];
    printer().pid = pid;
    printer().errors_fd = errors;
    return true;
}

bool reach_printer() {
    if (printer().fd >= 0) return true;
    printer().error.clear();  // a new job
    const char* device = std::getenv("FIFTEEN_PRINTER_DEVICE");
    if (device != nullptr && *device != '\0') return open_device(device);
    return start_command();
}

// Holds SIGPIPE back for as long as it lives: a printer command that ended
// early gives EPIPE to the write instead of ending the program.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_signal_);
        sigaddset(&pipe_signal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal_, &old_);
    }
    ~PipeSignalHeld() {
        if (raised_ && !sigismember(&old_, SIGPIPE)) {
            const timespec no_wait{};
            sigtimedwait(&pipe_signal_, nullptr, &no_wait);  // the SIGPIPE a write raised
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
    void raised() { raised_ = true; }

private:
    sigset_t pipe_signal_{}, old_{};
    bool raised_ = false;
};

// How often a wait on the printer command looks whether a stop was asked
// for: the signal may be taken by another thread, so the wait cannot count
// on being interrupted.
constexpr int kStopLookMs = 100;

void end_command();
[[noreturn]] void leave_for_stop(int signo);

// Writes everything into the command's pipe (never blocked: it waits for
// room in slices, so that a stop ends it even when the command reads
// nothing), or to the device.
bool send_all(int fd, const char* bytes, std::size_t n) {
    PipeSignalHeld held;
    if (printer().pid < 0) {
        const int error = sys::write_full(fd, bytes, n) < 0 ? errno : 0;
        if (error == EPIPE) held.raised();
        errno = error;
        return error == 0;
    }
    while (n > 0) {
        if (const int signo = stop_signal()) leave_for_stop(signo);
        ssize_t put;
        try {
            put = sys::write(fd, bytes, n);
        } catch (const ProgramExit&) {
            end_command();  // the stop came between the look and the write
            throw;
        }
        if (put > 0) {
            bytes += put;
            n -= static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EPIPE) held.raised();
        if (put < 0 && errno != EAGAIN) return false;
        pollfd room{fd, POLLOUT, 0};
        if (::poll(&room, 1, kStopLookMs) < 0 && errno != EINTR) return false;
    }
    return true;
}

// The first line the command wrote to its standard error, printable only.
std::string first_error_line(int fd) {
    char text[200];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    std::string line;
    for (ssize_t k = 0; k < got && text[k] != '\n'; ++k)
        if (static_cast<unsigned char>(text[k]) >= 0x20 && text[k] != 0x7F) line += text[k];
    return line;
}

// The command's process as a file descriptor (a pidfd) that turns readable
// when the process ends, so a wait on it needs no signal; closed with the
// watch. An old kernel has no pidfds: then a wait only lets the time pass.
class EndWatch {
public:
    explicit EndWatch(pid_t pid) : fd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
    ~EndWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

    bool watching() const { return fd_ >= 0; }
    // Waits up to ms for the process to end; true when it has (never
    // without a pidfd: poll passes over a negative descriptor).
    bool ended_within(int ms) const {
        pollfd ended{fd_, POLLIN, 0};
        return ::poll(&ended, 1, ms) > 0;
    }

private:
    int fd_;
};

// Waits for the command to end, looking for a stop every kStopLookMs.
// Returns its status, or nullopt when a stop was asked for first.
std::optional<int> wait_for_exit(pid_t pid, int* error) {
    const EndWatch watch(pid);
    for (;;) {
        if (stop_signal() != 0) return std::nullopt;
        int status = 0;
        // Without a pidfd (an old kernel) the command is asked after each slice.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            *error = done < 0 ? errno : 0;
            return done < 0 ? -1 : status;
        }
        (void)watch.ended_within(kStopLookMs);
    }
}

// Ends the printer command and lets the stream go (the program is leaving):
// the command is asked to end, then made to if it has not within a second.
void end_command() {
    PrinterState& p = printer();
    if (p.fd >= 0) ::close(p.fd);
    if (p.pid > 0) {
        ::kill(p.pid, SIGTERM);
        const EndWatch watch(p.pid);
        if (!watch.watching() || !watch.ended_within(1000)) ::kill(p.pid, SIGKILL);
        while (::waitpid(p.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (p.errors_fd >= 0) ::close(p.errors_fd);
    p = PrinterState{};
}

void leave_for_stop(int signo) {
    end_command();
    throw ProgramExit{128 + signo};
}

bool wait_for_command() {
    PrinterState& p = printer();
    int error = 0;
    const std::optional<int> status = wait_for_exit(p.pid, &error);
    if (!status) leave_for_stop(stop_signal());
    p.pid = -1;
    std::string why;
    if (*status < 0) why = system_error(command_text(), error);
    else if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return true;
    else if (WIFEXITED(*status)) why = command_text() + " ended with status " + std::to_string(WEXITSTATUS(*status));
    else why = command_text() + " was ended by signal " + std::to_string(WTERMSIG(*status));
    if (p.errors_fd >= 0) {
        const std::string said = first_error_line(p.errors_fd);
        if (!said.empty()) why += " (" + said + ")";
    }
    return fail(why);
}

}  // namespace

void printer_put(char c) {
    PrinterState& p = printer();
    if (p.failed) return;
    p.pending += c;
    if (p.pending.size() >= kQueueLimit) printer_flush();
}

bool printer_flush() {
    PrinterState& p = printer();
    if (p.failed) return false;
    if (p.pending.empty()) return true;
    if (!reach_printer()) return false;
    if (!send_all(p.fd, p.pending.data(), p.pending.size()))
        return fail(system_error("cannot send to the printer", errno));
    p.pending.clear();
    return true;
}

bool printer_close() {
    PrinterState& p = printer();
    printer_flush();
    if (p.fd >= 0 && sys::close(p.fd) != 0 && errno != EINTR) fail(system_error("cannot close the printer", errno));
    p.fd = -1;
    if (p.pid > 0) wait_for_command();
    if (p.errors_fd >= 0) ::close(p.errors_fd);
    p.errors_fd = -1;
    const bool ok = !p.failed;
    const std::string error = p.error;
    p = PrinterState{};
    p.error = error;
    return ok;
}

void printer_abandon() { end_command(); }

const std::string& printer_error() { return printer().error; }

}  // namespace pc
