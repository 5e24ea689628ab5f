/*
 * Compares the terminal modes now with those at the program's start, then looks in its output for
 * the last switch of screen and cursor, which termios does not record.
 */
#include "tests/platform/terminal/terminal_handed_back.h"

#include <termios.h>

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

// Whether `later` comes after every `earlier` in the output.
bool last_is(const std::string& output, std::string_view later, std::string_view earlier) {
    const auto l = output.rfind(later);
    const auto e = output.rfind(earlier);
    // A missing `later` fails even if `earlier` never came: a program that never hid the cursor
    // must still have sent the string that shows it.
    return l != std::string::npos && (e == std::string::npos || l > e);
}

}  // namespace

void expect_terminal_handed_back(const PtyProgram& program) {
    const termios now = program.modes();
    const termios& before = program.modes_at_start();
    // Checked outright as well, since the comparisons below would also pass for a terminal that
    // was raw from the start.
    EXPECT_TRUE(now.c_lflag & ICANON) << "line editing (cooked mode) is back";
    EXPECT_TRUE(now.c_lflag & ECHO) << "echo is back";
    constexpr tcflag_t kLocal = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    constexpr tcflag_t kInput = ICRNL | IXON;
    EXPECT_EQ(now.c_lflag & kLocal, before.c_lflag & kLocal);
    EXPECT_EQ(now.c_iflag & kInput, before.c_iflag & kInput);
    EXPECT_EQ(now.c_oflag & OPOST, before.c_oflag & OPOST);
    EXPECT_TRUE(last_is(program.output(), kLeaveAlternateScreen, kEnterAlternateScreen))
        << "the alternate screen is left";
    EXPECT_TRUE(last_is(program.output(), kShowCursor, kHideCursor)) << "the cursor is shown";
}

}  // namespace test
