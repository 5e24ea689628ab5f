// Whether a program that ran in a pseudo-terminal handed the terminal back
// as it found it, for the tests of every program that takes the terminal.
#pragma once
#include <string_view>

#include "tests/platform/terminal/pty_program.h"

namespace test {

// xterm-256color's strings (infocmp -1 xterm-256color): the alternate
// screen entered and left, the cursor hidden and shown again.
inline constexpr std::string_view kEnterAlternateScreen = "\033[?1049h";
inline constexpr std::string_view kLeaveAlternateScreen = "\033[?1049l";
inline constexpr std::string_view kHideCursor = "\033[?25l";
inline constexpr std::string_view kShowCursor = "\033[?25h";

// The terminal is as the program found it: cooked, echoing, signals on,
// main screen, visible cursor (checked with the test's expectations).
void expect_terminal_handed_back(const PtyProgram& program);

}  // namespace test
