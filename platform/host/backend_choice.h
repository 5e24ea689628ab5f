/// \file
/// The emulated PC's own options, read before the program starts (the
/// programs themselves read no command line): which backend presents the PC,
/// and the usual --help and --version.
///
/// `<name> [--window | --terminal]`
///
/// With neither, the terminal when the program was started from one, else a
/// window when there is a display (a desktop launcher), else a message and
/// exit code 1. An option it does not know: a message and exit code 2.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/host/host.h"

namespace pc {

/// What presents the emulated PC: the terminal the program runs in, or a
/// window of its own.
enum class BackendKind { Terminal, Window };

/// What the executable is called and what it is, for --help and --version.
struct ProgramInfo {
    std::string_view name;     ///< "fifteen"
    std::string_view summary;  ///< one line for --help
    std::string_view manual = {};  ///< its manual page for --help to name ("fifteen(6)"), or none
};

/// What the options ask for.
struct StartChoice {
    /// Run the program, print the help or the version, or refuse to start.
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;                  ///< what to do
    BackendKind backend = BackendKind::Terminal;  ///< for Run: where the PC is shown
    int exit_code = 0;    ///< for Refuse
    std::string message;  ///< for Refuse: what the user is told (one line, no name prefix)
};

/// What the options ask for. args: the command line after the program's
/// name; have_terminal and have_display: whether the program was started
/// from a terminal and whether a display is there to open a window on.
StartChoice choose_start(std::span<const std::string_view> args, bool have_terminal, bool have_display);

/// The text --help prints: the usage, the summary, the options, and where
/// the manual page is.
std::string help_text(const ProgramInfo& info);
/// The text --version prints: the name and the version.
std::string version_text(const ProgramInfo& info);

/// The whole life of an executable that runs body on the emulated PC: reads
/// the options from argv; prints the help or the version (exit code 0) or a
/// refusal ("<name>: ..." on stderr, exit code 1 or 2); else runs body through
/// run_program on the backend chosen (a window titled with the name).
int run_with_options(const ProgramInfo& info, int argc, char** argv, const ProgramBody& body);

}  ///< namespace pc
