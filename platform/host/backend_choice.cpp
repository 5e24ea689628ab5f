/*
 * Decides from the command line, the terminal and the display what a run should do, then does it.
 * run_with_options gathers the three facts and passes them to choose_start, which touches nothing
 * outside its arguments; the result is either text printed with an exit code, or the body handed
 * to run_program with a factory for the chosen backend.
 */
#include "platform/host/backend_choice.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/terminal/terminal_backend.h"
#include "platform/window/window_backend.h"

namespace pc {

StartChoice choose_start(std::span<const std::string_view> args, bool have_terminal, bool have_display) {
    StartChoice choice;
    bool chosen = false;
    // Arguments are taken in order, and the first that is neither --window nor --terminal settles
    // the outcome: --window --help prints the help, while --bogus --help is refused before --help
    // is seen.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            choice.action = StartChoice::Action::Help;
            return choice;
        }
        if (arg == "--version") {
            choice.action = StartChoice::Action::Version;
            return choice;
        }
        // The last of --window and --terminal counts, as with most programs'
        // options that override each other.
        if (arg == "--window" || arg == "--terminal") {
            choice.backend = arg == "--window" ? BackendKind::Window : BackendKind::Terminal;
            chosen = true;
            continue;
        }
        choice.action = StartChoice::Action::Refuse;
        choice.exit_code = 2;
        choice.message = (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") + std::string(arg) +
                         "' (try --help)";
        return choice;
    }
    // An option given outright skips the checks below, so --window without a display still comes
    // back as Run; a backend that throws on starting is then reported by run_program.
    if (chosen) return choice;
    if (have_terminal) choice.backend = BackendKind::Terminal;
    else if (have_display) choice.backend = BackendKind::Window;
    else {
        choice.action = StartChoice::Action::Refuse;
        choice.exit_code = 1;
        choice.message = "no terminal and no display to show the game on (run it from a terminal, or on a desktop)";
    }
    return choice;
}

std::string help_text(const ProgramInfo& info) {
    const std::string name(info.name);
    return "Usage: " + name + " [--window | --terminal]\n" + std::string(info.summary) +
           "\n"
           "\n"
           "  --window     show the PC in a window of its own\n"
           "  --terminal   show the PC in this terminal (the default when started from one)\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n"
           "\n"
           "Started with no terminal (from a desktop launcher), it opens a window.\n"
           "In the window, Alt+Enter switches full screen on and off, and Print Screen\n"
           "saves the screen as " + name + "-0001.png, " + name +
           "-0002.png, ... in the current directory.\n" +
           (info.manual.empty() ? std::string() : "\nThe manual page " + std::string(info.manual) + " tells more.\n");
}

std::string version_text(const ProgramInfo& info) {
#ifdef FIFTEEN_VERSION
    const char* version = FIFTEEN_VERSION;
#else
    const char* version = "unknown";
#endif
    return std::string(info.name) + " " + version + "\n";
}

}  // namespace pc

namespace pc {

int run_with_options(const ProgramInfo& info, int argc, char** argv, const ProgramBody& body) {
    // With argc 0 both ends are argv itself, giving an empty list instead of skipping a name that
    // is not there. The views point into argv and copy nothing.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    // Both must be a terminal, so redirecting either input or output turns the default to the
    // window, or to a refusal without a display.
    const bool have_terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    const StartChoice choice = choose_start(args, have_terminal, display_available());
    switch (choice.action) {
    case StartChoice::Action::Help:
        std::fputs(help_text(info).c_str(), stdout);
        return 0;
    case StartChoice::Action::Version:
        std::fputs(version_text(info).c_str(), stdout);
        return 0;
    case StartChoice::Action::Refuse:
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(info.name.size()), info.name.data(), choice.message.c_str());
        return choice.exit_code;
    case StartChoice::Action::Run:
        break;
    }
    if (choice.backend == BackendKind::Terminal) return run_program(info.name, make_terminal_backend, body);
    WindowOptions options;
    options.title = std::string(info.name);
    // help_text promises files called after info.name, so the prefix has to stay the same name.
    options.screenshot_prefix = options.title;
    // options is captured by reference, which holds because run_program calls the factory before
    // it returns.
    return run_program(
        info.name, [&]() -> std::unique_ptr<Backend> { return make_window_backend(options); }, body);
}

}  // namespace pc
