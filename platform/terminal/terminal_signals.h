// Signals while the terminal is ours. SIGINT, SIGTERM and SIGHUP only note
// themselves (and wake the waiting backend through a pipe); the backend then
// unwinds the program so that the terminal is handed back in order. SIGWINCH
// also notes itself and wakes the backend (which reads the new size), then
// goes on to the handler curses installed.
// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) restores the
// terminal with async-signal-safe calls only, then dies as it would have.
#pragma once
#include <signal.h>
#include <termios.h>

#include <array>
#include <optional>
#include <string>

#include "platform/runtime/wake_pipe.h"

namespace pc::terminal {

class TerminalSignals {
public:
    // Notes the dispositions in force before anything (curses included)
    // changes them, so that the destructor can put them back.
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Takes the signals over. restore_bytes: what to write to the terminal
    // after a crash (leave the alternate screen, show the cursor, ...);
    // shell_modes: the terminal modes to put back.
    void install(const std::string& restore_bytes, const termios& shell_modes);

    // File descriptor that becomes readable when a signal arrived (-1 when
    // no pipe could be made).
    int wake_fd() const;
    // Empties the wake-up pipe.
    void drain_wake_fd() const;

    // The first of SIGINT, SIGTERM, SIGHUP that arrived, or 0.
    static int stop_signal();

    // Whether SIGWINCH arrived since the last call (the terminal's size may
    // have changed).
    static bool take_resize();

    // For a program ending on a stop signal while its terminal takes no
    // output (a frozen or suspended terminal emulator): the shell's terminal
    // modes go back at once, without waiting for the output to drain, and
    // standard output goes to /dev/null, so that what the ending still
    // writes (curses leaving its modes) cannot hold the program. What the
    // terminal never took is lost, the strings that leave the alternate
    // screen with it.
    static void abandon_output();

private:
    static constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
    static constexpr std::array<int, 6> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

    std::array<struct sigaction, kStopSignals.size()> original_stop_{};
    std::array<struct sigaction, kCrashSignals.size()> original_crash_{};
    std::array<bool, kCrashSignals.size()> crash_taken_{};
    struct sigaction curses_winch_ {};
    bool installed_ = false;
    std::optional<WakePipe> wake_;
};

}  // namespace pc::terminal
