// The keys on their way to the program: the BIOS buffer stays PC-sized, the
// keys behind it wait in order and move up as keys are taken, and only past
// the waiting limit is one refused.
#include "platform/keyboard/key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a script on a queue of buffer 3 and waiting limit 2: a digit pushes
// that key word, 'p' pops one, 'c' clears. Returns what the pops gave
// ("." for none) and what each push said ("+" taken, "-" refused).
std::string run(const std::string& script) {
    pc::KeyQueue q(3, 2);
    std::string out;
    for (char step : script) {
        if (step == 'p') {
            const auto k = q.pop();
            out += k ? static_cast<char>('0' + *k) : '.';
        } else if (step == 'c') {
            q.clear();
        } else {
            out += q.push(static_cast<std::uint16_t>(step - '0')) ? '+' : '-';
        }
        EXPECT_LE(q.in_buffer(), 3u) << script;
        EXPECT_LE(q.waiting(), 2u) << script;
    }
    return out;
}

TEST(KeyQueue, KeysBeyondTheBufferWaitInOrderUntilTheLimit) {
    struct Case {
        const char* what;
        const char* script;
        const char* gives;
    } cases[] = {
        {"empty", "p", "."},
        {"within the buffer", "12pp p", "++12."},
        {"a burst longer than the buffer, all kept", "12345ppppp p", "+++++12345."},
        {"refused only past the waiting limit", "123456ppppp", "+++++-12345"},
        {"a waiting key moves up as one is taken", "12345p6pppp", "+++++1+2345"},
        {"order kept across pushes and pops", "1234p56ppppp", "++++1++23456"},
        {"clear forgets the waiting keys too", "12345c6pp", "++++++6."},
    };
    for (const Case& c : cases) {
        std::string script = c.script;
        std::erase(script, ' ');
        EXPECT_EQ(run(script), c.gives) << c.what;
    }
}

TEST(KeyQueue, ThePcSizedBufferHoldsTheOldestAndPeekLeavesThem) {
    pc::KeyQueue q;
    EXPECT_EQ(q.peek(), std::nullopt);
    for (std::uint16_t k = 0; k < 1000; ++k) ASSERT_TRUE(q.push(k));
    EXPECT_EQ(q.in_buffer(), pc::kKeyBufferSize);
    EXPECT_EQ(q.waiting(), 1000 - pc::kKeyBufferSize);
    EXPECT_EQ(q.peek(), 0);
    EXPECT_EQ(q.peek(), 0);
    std::vector<std::uint16_t> got;
    while (auto k = q.pop()) got.push_back(*k);
    ASSERT_EQ(got.size(), 1000u);
    for (std::uint16_t k = 0; k < 1000; ++k) EXPECT_EQ(got[k], k);
    EXPECT_TRUE(q.empty());
}

}  // namespace
