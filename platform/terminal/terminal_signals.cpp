#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

#include "platform/hot_path.h"
#include "platform/runtime/stop_request.h"

namespace pc::terminal {
namespace {

// State the handlers read. Plain data only: a handler may run at any moment.
volatile sig_atomic_t g_wake_fd = -1;
volatile sig_atomic_t g_crash_armed = 0;
volatile sig_atomic_t g_resized = 0;
char g_restore_bytes[512];
std::size_t g_restore_length = 0;
termios g_shell_modes;
bool g_shell_modes_known = false;
void (*g_curses_winch)(int) = nullptr;

// One write() to the pipe, errno kept: safe in a handler.
void wake() { WakePipe::nudge_fd(g_wake_fd); }

void on_stop_signal(int signo) {
    note_stop_signal(signo);
    wake();
}

void on_window_change(int signo) {
    g_resized = 1;
    wake();
    if (g_curses_winch) g_curses_winch(signo);
}

void on_crash(int signo) {
    if (g_crash_armed) {
        g_crash_armed = 0;
        std::size_t done = 0;
        while (done < g_restore_length) {
            const ssize_t n = ::write(STDOUT_FILENO, g_restore_bytes + done, g_restore_length - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_modes);
    }
    // Die of the same signal, with its usual effect (a core dump, say).
    ::signal(signo, SIG_DFL);
    ::raise(signo);
}

struct sigaction action_for(void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    return sa;
}

bool is_default(const struct sigaction& sa) {
    return !(sa.sa_flags & SA_SIGINFO) && sa.sa_handler == SIG_DFL;
}

}  // namespace

TerminalSignals::TerminalSignals() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], nullptr, &original_stop_[i]);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], nullptr, &original_crash_[i]);
    try {
        wake_.emplace();
    } catch (const std::system_error&) {
        // No pipe: the backend still sees signals, at its next wake-up.
    }
}

void TerminalSignals::install(const std::string& restore_bytes, const termios& shell_modes) {
    if (installed_) return;
    installed_ = true;
    clear_stop_signal();
    g_wake_fd = wake_ ? wake_->write_fd() : -1;

    g_restore_length = std::min(restore_bytes.size(), sizeof g_restore_bytes);
    std::memcpy(g_restore_bytes, restore_bytes.data(), g_restore_length);
    g_shell_modes = shell_modes;
    g_shell_modes_known = true;
    g_crash_armed = 1;

    // A signal the user had ignored (nohup, say) stays ignored.
    const struct sigaction stop = action_for(on_stop_signal, 0);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        if (original_stop_[i].sa_handler != SIG_IGN || (original_stop_[i].sa_flags & SA_SIGINFO))
            sigaction(kStopSignals[i], &stop, nullptr);

    // Crash handlers only where nothing else (a sanitizer, a debugger's
    // helper) has claimed the signal.
    const struct sigaction crash = action_for(on_crash, SA_RESETHAND | SA_NODEFER);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        crash_taken_[i] = is_default(original_crash_[i]);
        if (crash_taken_[i]) sigaction(kCrashSignals[i], &crash, nullptr);
    }

    // Curses' own SIGWINCH handler still runs, after ours (which notes the
    // resize and wakes the wait).
    sigaction(SIGWINCH, nullptr, &curses_winch_);
    g_curses_winch = (curses_winch_.sa_flags & SA_SIGINFO) || curses_winch_.sa_handler == SIG_DFL ||
                             curses_winch_.sa_handler == SIG_IGN
                         ? nullptr
                         : curses_winch_.sa_handler;
    const struct sigaction winch = action_for(on_window_change, 0);
    sigaction(SIGWINCH, &winch, nullptr);
}

TerminalSignals::~TerminalSignals() {
    if (installed_) {
        g_crash_armed = 0;
        sigaction(SIGWINCH, &curses_winch_, nullptr);
        g_curses_winch = nullptr;
        for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
            if (crash_taken_[i]) sigaction(kCrashSignals[i], &original_crash_[i], nullptr);
        for (std::size_t i = 0; i < kStopSignals.size(); ++i)
            sigaction(kStopSignals[i], &original_stop_[i], nullptr);
        g_wake_fd = -1;
        g_shell_modes_known = false;
    }
}

PC_HOT_PATH int TerminalSignals::wake_fd() const { return wake_ ? wake_->read_fd() : -1; }

void TerminalSignals::drain_wake_fd() const {
    if (wake_) wake_->drain();
}

PC_HOT_PATH int TerminalSignals::stop_signal() { return pc::stop_signal(); }

PC_HOT_PATH bool TerminalSignals::take_resize() {
    if (!g_resized) return false;
    g_resized = 0;
    return true;
}

void TerminalSignals::abandon_output() {
    if (g_shell_modes_known) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_modes);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    ::dup2(nowhere, STDOUT_FILENO);
    ::close(nowhere);
}

}  // namespace pc::terminal
