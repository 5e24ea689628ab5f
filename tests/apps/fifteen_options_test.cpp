// The game's executable and the emulated PC's options: help, version,
// refusals and their exit codes, as a user starting it sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/run_command.h"

namespace {

using test::run_command;

TEST(FifteenOptions, HelpAndVersionPrintAndExitZero) {
    const test::CommandResult help = run_command({FIFTEEN_BINARY, "--help"});
    EXPECT_EQ(help.exit_code, 0);
    // Called with position 0, rfind can match only at the very start and gives npos otherwise, so
    // comparing its result with 0 is a starts-with test. The other checks on output starts below
    // work the same way.
    EXPECT_EQ(help.out.rfind("Usage: fifteen [--window | --terminal]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\nThe manual page fifteen(6) tells more.\n"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const test::CommandResult version = run_command({FIFTEEN_BINARY, "--version"});
    EXPECT_EQ(version.exit_code, 0);
    // Just the name and the space after it are fixed, so a new version number needs no change
    // here.
    EXPECT_EQ(version.out.rfind("fifteen ", 0), 0u) << version.out;
}

// A command line that cannot be understood exits with 2, and a missing terminal or display with 1.
// In both cases the reason goes to standard error and standard output stays empty.
TEST(FifteenOptions, RefusalsSayWhyWithTheirExitCodes) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<test::EnvSetting> env;
        int exit_code;
        // The start of standard error, not all of it: the two usage errors are given up to their
        // newline, while the absent terminal fixes no more than the program's name.
        const char* message;
    };
    // DISPLAY leads to an X server, WAYLAND_DISPLAY to a Wayland one, and SDL_VIDEODRIVER picks
    // SDL's driver. Each is listed without a value, since the settings of a desktop running the
    // tests could otherwise let a window open.
    const std::vector<test::EnvSetting> no_display = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    const Case cases[] = {
        {"unknown option", {"--fullscreen"}, {}, 2, "fifteen: unknown option '--fullscreen' (try --help)\n"},
        {"an argument", {"topten.dat"}, {}, 2, "fifteen: unexpected argument 'topten.dat' (try --help)\n"},
        {"no terminal, no display", {}, no_display, 1, "fifteen: no terminal and no display"},
        {"a window with no display", {"--window"}, no_display, 1, "fifteen: cannot open a window"},
        {"a terminal that is not there", {"--terminal"}, {}, 1, "fifteen: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {FIFTEEN_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const test::CommandResult r = run_command(argv, c.env);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
    }
}

// A display named with no server behind it: the program says so, with the
// reason, and ends, rather than run on a driver that shows nothing.
TEST(FifteenOptions, AWindowOnADisplayWithNoServerIsRefusedWithItsReason) {
    // A local X server listens on a socket named after its display number, so X229 stands for
    // :229. If it exists, the refusals below could not be expected, and the test stops here.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X229"))
        << "an X server runs at :229; the test needs none there";
    struct Case {
        const char* binary;
        const char* display;
        // Decides which reason is expected: for the same :229, the message names DISPLAY when no
        // driver is set and names the driver when it is "x11".
        std::optional<std::string> sdl_driver;
        const char* message;
    } cases[] = {
        {FIFTEEN_BINARY, ":229", std::nullopt,
         "fifteen: cannot open a window: no display server answers at DISPLAY=:229"},
        {FIFTEEN_BINARY, "garbage:::", std::nullopt,
         "fifteen: cannot open a window: no display server answers at DISPLAY=garbage:::"},
        {FIFTEEN_BINARY, ":229", "x11", "fifteen: cannot open a window: SDL's video driver \"x11\" did not start"},
        {FIFTEEN_TOUR_BINARY, ":229", std::nullopt,
         "fifteen-tour: cannot open a window: no display server answers at DISPLAY=:229"},
    };
    for (const Case& c : cases) {
        const test::CommandResult r =
            run_command({c.binary, "--window"},
                        {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", c.sdl_driver}});
        // Not fatal, so the exit code and message of the same case are still reported.
        EXPECT_FALSE(r.timed_out) << c.display << ": still running, with no window";
        EXPECT_EQ(r.exit_code, 1) << c.display << ": " << r.err;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    }
}

}  // namespace
