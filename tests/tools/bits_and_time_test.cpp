// A number's bits and the date and time as text.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <regex>
#include <string>

#include "platform/console/console.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

using test::Session;

TEST(ShowbitsTest, PrintsSixteenBitsHighestFirst) {
    const struct {
        int n;
        const char* bits;
    } cases[] = {
        {5, "0000000000000101"},  {-1, "1111111111111111"}, {0, "0000000000000000"},
        {-32768, "1000000000000000"}, {32767, "0111111111111111"}, {0x12345, "0010001101000101"},
    };
    for (const auto& c : cases) {
        Session session;
        pc::gotoxy(3, 2);
        EXPECT_EQ(showbits(c.n), 0);
        EXPECT_EQ(Session::text(1, 2, 17), std::string(c.bits) + " ") << c.n;
        EXPECT_EQ(Session::cursor().row, 1) << "no line end";
        EXPECT_EQ(Session::cursor().col, 18);
    }
}

TEST(GetStrTimeTest, WritesTheLocalTimeIn26Bytes) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    const std::time_t before = std::time(nullptr);
    get_str_time(buffer);
    const std::time_t after = std::time(nullptr);
    // 24 characters, a line feed, the terminator, and not a byte more.
    EXPECT_EQ(std::strlen(buffer), 25u);
    EXPECT_EQ(buffer[24], '\n');
    EXPECT_EQ(buffer[25], '\0');
    for (std::size_t i = 26; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << i;
    EXPECT_TRUE(std::regex_match(buffer, std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                                                    "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                    "[ 123][0-9] [012][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n")))
        << buffer;
    // The time read is kept in t, and the text is the C library's own form of it.
    EXPECT_GE(t, before);
    EXPECT_LE(t, after);
    char reference[32];
    std::tm local{};
    ASSERT_NE(localtime_r(&t, &local), nullptr);
    ASSERT_NE(asctime_r(&local, reference), nullptr);
    EXPECT_STREQ(buffer, reference);
}

}  // namespace
