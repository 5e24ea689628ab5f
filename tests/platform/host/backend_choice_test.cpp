// The emulated PC's options: which backend, help, version, and the refusals
// with their exit codes.
#include "platform/host/backend_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pc::BackendKind;
using pc::StartChoice;
using Action = StartChoice::Action;

// The table holds string views of literals, which live as long as the program, so the cases can be
// kept and read at any time. Each case is one call of choose_start, and its three results and the
// message are checked together.
TEST(BackendChoice, PicksTheBackendFromOptionsTerminalAndDisplay) {
    struct Case {
        const char* what;
        std::vector<std::string_view> args;
        bool terminal, display;
        Action action;
        BackendKind backend;
        int exit_code;
    };
    // The exit code is 1 when there is neither a terminal nor a display, and 2 for a bad argument.
    // The backend is compared for refusals and help as well, since it shows how far the arguments
    // were read: "--window", "-x" refuses with Window already chosen, while "--bad", "--help"
    // stops at the first and stays at Terminal. "--help" with nowhere to show a screen must still
    // give Help, so that refusal cannot win over the options.
    const Case cases[] = {
        {"terminal by default", {}, true, true, Action::Run, BackendKind::Terminal, 0},
        {"terminal without a display", {}, true, false, Action::Run, BackendKind::Terminal, 0},
        {"desktop launcher: the window by itself", {}, false, true, Action::Run, BackendKind::Window, 0},
        {"nowhere to show it", {}, false, false, Action::Refuse, BackendKind::Terminal, 1},
        {"--window from a terminal", {"--window"}, true, true, Action::Run, BackendKind::Window, 0},
        {"--window with no display is tried (and says why it fails)", {"--window"}, true, false, Action::Run,
         BackendKind::Window, 0},
        {"--terminal from a desktop is tried", {"--terminal"}, false, true, Action::Run, BackendKind::Terminal, 0},
        {"the last of two counts", {"--window", "--terminal"}, true, true, Action::Run, BackendKind::Terminal, 0},
        {"--help", {"--help"}, false, false, Action::Help, BackendKind::Terminal, 0},
        {"-h after a backend", {"--window", "-h"}, true, true, Action::Help, BackendKind::Window, 0},
        {"--version", {"--version"}, true, true, Action::Version, BackendKind::Terminal, 0},
        {"unknown option", {"--fullscreen"}, true, true, Action::Refuse, BackendKind::Terminal, 2},
        {"unknown option after a good one", {"--window", "-x"}, true, true, Action::Refuse, BackendKind::Window, 2},
        {"an argument the game does not read", {"savegame.dat"}, true, true, Action::Refuse, BackendKind::Terminal, 2},
        {"help is not read after a bad option", {"--bad", "--help"}, true, true, Action::Refuse, BackendKind::Terminal, 2},
    };
    for (const Case& c : cases) {
        const StartChoice choice = pc::choose_start(c.args, c.terminal, c.display);
        EXPECT_EQ(choice.action, c.action) << c.what;
        EXPECT_EQ(choice.backend, c.backend) << c.what;
        EXPECT_EQ(choice.exit_code, c.exit_code) << c.what;
        // Both sides are bools, so this fails for a refusal without a message and also for a
        // message on a start that goes ahead.
        EXPECT_EQ(choice.message.empty(), choice.action != Action::Refuse) << c.what;
    }
}

TEST(BackendChoice, RefusalsSayWhatWasWrong) {
    const std::string_view bad[] = {"--colour"};
    // The whole text is compared here, with the argument quoted as it was typed. An argument with
    // a leading dash is called an option, one without is called an argument.
    EXPECT_EQ(pc::choose_start(bad, true, true).message, "unknown option '--colour' (try --help)");
    const std::string_view stray[] = {"file"};
    EXPECT_EQ(pc::choose_start(stray, true, true).message, "unexpected argument 'file' (try --help)");
    // Only this phrase is fixed, so the rest of the sentence may be reworded without breaking the
    // test.
    EXPECT_NE(pc::choose_start({}, false, false).message.find("no terminal and no display"), std::string::npos);
}

TEST(BackendChoice, HelpAndVersionNameTheProgram) {
    const pc::ProgramInfo tour{"fifteen-tour", "A tour of the text-screen toolkit."};
    const std::string help = pc::help_text(tour);
    // Searching backwards from position 0 can match only at the start, so the result is 0 or npos:
    // a prefix test.
    EXPECT_EQ(help.rfind("Usage: fifteen-tour [--window | --terminal]\nA tour of the text-screen toolkit.\n", 0), 0u)
        << help;
    // The last entry ties the picture's file name to the program's own: fifteen-tour gives
    // fifteen-tour-0001.png.
    for (const char* option : {"--window", "--terminal", "--help", "--version", "Alt+Enter", "Print Screen",
                               "fifteen-tour-0001.png"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.find("manual page"), std::string::npos) << "a program that names no manual page gets no such line";
    const pc::ProgramInfo with_page{"fifteen-tour", "A tour of the text-screen toolkit.", "fifteen-tour(6)"};
    const std::string pointed = pc::help_text(with_page);
    // Naming a manual page may only add to the end; everything before it has to equal the help
    // without one.
    EXPECT_EQ(pointed, help + "\nThe manual page fifteen-tour(6) tells more.\n");
    const std::string version = pc::version_text(tour);
    EXPECT_EQ(version.rfind("fifteen-tour ", 0), 0u) << version;
    EXPECT_EQ(version.back(), '\n');
    EXPECT_EQ(version.find("unknown"), std::string::npos) << version;  // the build gives it its version
}

}  // namespace
