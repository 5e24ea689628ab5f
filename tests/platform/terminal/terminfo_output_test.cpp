// Capabilities filled in with their parameters: the same answer the first
// time and every time after, whatever else was filled in between.
#include "platform/terminal/terminfo_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::terminal::with_parameters;

// xterm's cup, hpa and setaf, in terminfo's notation (infocmp -1 xterm-256color).
const std::string kCup = "\033[%i%p1%d;%p2%dH";
const std::string kHpa = "\033[%i%p1%dG";
const std::string kSetaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";

std::string expected_setaf(int c) {
    if (c < 8) return "\033[3" + std::to_string(c) + "m";
    if (c < 16) return "\033[9" + std::to_string(c - 8) + "m";
    return "\033[38;5;" + std::to_string(c) + "m";
}

TEST(TerminfoOutput, FilledInAlikeTheFirstTimeAndEveryTimeAfter) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int row = 0; row < 60; ++row)
            for (int col = 0; col < 200; ++col) {
                ASSERT_EQ(with_parameters(kCup, row, col),
                          "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H");
                ASSERT_EQ(with_parameters(kHpa, col), "\033[" + std::to_string(col + 1) + "G");
            }
        for (int c = 0; c < 256; ++c) ASSERT_EQ(with_parameters(kSetaf, c), expected_setaf(c));
    }
    EXPECT_EQ(with_parameters("", 1, 2), "") << "no capability, nothing to send";
}

}  // namespace
