// A capability filled in from its table: what terminfo's formatting gives,
// the first time and every time after, inside the table's range and out of
// it, for strings short enough to be kept and for longer ones.
#include "platform/terminal/parameter_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/terminfo_output.h"

namespace {

using pc::terminal::ParameterTable;
using pc::terminal::with_parameters;

// xterm's cup and setaf (infocmp -1 xterm-256color); a string longer than
// any entry keeps inline.
const std::string kCup = "\033[%i%p1%d;%p2%dH";
const std::string kSetaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
const std::string kLong = "\033]0;a title long enough %p1%d\007";

TEST(ParameterTable, GivesWhatTerminfoFormatsInAndOutOfItsRange) {
    const ParameterTable cup(kCup, 25, 80), setaf(kSetaf, 16), long_one(kLong, 4);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int row = -1; row <= 26; ++row)
            for (int col = -1; col <= 81; ++col) ASSERT_EQ(cup(row, col), with_parameters(kCup, row, col));
        for (int c = 0; c < 256; ++c) ASSERT_EQ(setaf(c), with_parameters(kSetaf, c));
        for (int n = 0; n < 6; ++n) ASSERT_EQ(long_one(n), with_parameters(kLong, n));
    }
    EXPECT_EQ(cup(24, 79), "\033[25;80H");
    EXPECT_EQ(long_one(3), "\033]0;a title long enough 3\007");
}

TEST(ParameterTable, NoCapabilityFillsInNothing) {
    const ParameterTable none("", 25, 80), made_empty;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(made_empty.empty());
    EXPECT_EQ(none(3, 4), "");
    EXPECT_EQ(made_empty(0), "");
}

}  // namespace
