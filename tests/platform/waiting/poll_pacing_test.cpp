// A program that only polls is paced: a few polls per frame, then a wait for
// input or the frame's end. It sees a key within a frame, moves the emulated
// clock, records only the frames that differ, and a real wait starts afresh.
#include "platform/waiting/waiting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "tests/support/session.h"

namespace {

using test::Session;

constexpr std::int64_t kMs = 1000;

bool bios_key_check(std::uint8_t service) {
    constexpr std::uint16_t kZeroFlag = 0x40;
    pc::REGS r{};
    r.h.ah = service;
    pc::int86(0x16, &r, &r);
    return !(r.x.flags & kZeroFlag);
}

// Every polling service, as a loop would call it: true once it sees a key.
struct PollService {
    const char* name;
    bool (*poll)();
};

const PollService kPollServices[] = {
    {"kbhit", [] { return pc::kbhit() != 0; }},
    {"bioskey_1", [] { return pc::bioskey(1) != 0; }},
    {"int16h_01", [] { return bios_key_check(0x01); }},
    {"int16h_11", [] { return bios_key_check(0x11); }},
    {"poll_input", [] {
         pc::poll_input();
         return pc::key_waiting();
     }},
};

class PollOnlyLoop : public ::testing::TestWithParam<PollService> {
protected:
    // Polls until a key is seen or limit polls have gone by; returns the polls made.
    long poll_until_key(long limit) {
        long polls = 0;
        while (polls < limit) {
            ++polls;
            if (GetParam().poll()) break;
        }
        return polls;
    }
    Session session;
};

TEST_P(PollOnlyLoop, SeesAKeyStampedAt1msWithTheClockNear1ms) {
    pc::printf("waiting");
    session.keys().key(0x1E61, 1 * kMs);
    const long polls = poll_until_key(1'000'000);
    EXPECT_TRUE(pc::key_waiting());
    EXPECT_GE(session.backend().now_us(), 1 * kMs);
    EXPECT_LT(session.backend().now_us(), 1 * kMs + pc::kPollFrameUs);
    EXPECT_LE(polls, pc::kFreePollsPerFrame + 1) << "the first paced poll waits for the key";
    ASSERT_EQ(session.backend().frames().size(), 1u) << "the unchanged screen is recorded once";
    EXPECT_EQ(test::frame_text(session.backend().frames()[0].cells, 0, 0, 7), "waiting");
}

TEST_P(PollOnlyLoop, ManyPollsMoveTheClockAFrameAtATime) {
    constexpr long kPolls = 10'000;
    EXPECT_EQ(poll_until_key(kPolls), kPolls);
    EXPECT_EQ(session.backend().now_us(), kPolls / (pc::kFreePollsPerFrame + 1) * pc::kPollFrameUs);
    EXPECT_EQ(session.backend().frames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Services, PollOnlyLoop, ::testing::ValuesIn(kPollServices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PollPacing, AMillionPollsMoveTheClockAndRecordOneFrame) {
    Session session;
    for (int i = 0; i < 1'000'000; ++i) pc::kbhit();
    EXPECT_EQ(session.backend().now_us(), 1'000'000 / (pc::kFreePollsPerFrame + 1) * pc::kPollFrameUs);
    EXPECT_EQ(session.backend().frames().size(), 1u);
}

TEST(PollPacing, ALoopThatDrawsRecordsEachFrameItDrew) {
    Session session;
    for (int i = 0; i < 100; ++i) {
        pc::gotoxy(1, 1);
        pc::printf("%03d", i);
        pc::kbhit();
    }
    const auto& frames = session.backend().frames();
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_EQ(test::frame_text(frames[99].cells, 0, 0, 3), "099");
    EXPECT_EQ(frames[99].time_us, 99 / (pc::kFreePollsPerFrame + 1) * pc::kPollFrameUs);
}

// What comes between two runs of polls.
struct Between {
    const char* name;
    void (*act)(Session&);
    bool ends_the_run;
};

const Between kBetween[] = {
    {"key_read", [](Session& s) {
         s.keys().key(0x1E61);
         s.run([] { pc::getch(); });
     }, true},
    {"bios_key_read", [](Session& s) {
         s.keys().key(0x1E61);
         s.run([] { pc::bioskey(0); });
     }, true},
    {"line_read", [](Session& s) {
         s.keys().type_line("x");
         s.run([] {
             char line[4];
             pc::gets(line, sizeof line);
         });
     }, true},
    {"pause", [](Session&) { pc::delay(1); }, true},
    {"pause_of_nothing", [](Session&) { pc::delay(0); }, false},
    {"drawing", [](Session&) { pc::printf("drawn"); }, false},
};

class PollRun : public ::testing::TestWithParam<Between> {};

TEST_P(PollRun, OnlyARealWaitStartsAFreshRunOfPolls) {
    Session session;
    for (int i = 0; i < pc::kFreePollsPerFrame; ++i) pc::kbhit();
    ASSERT_EQ(session.backend().now_us(), 0);
    GetParam().act(session);
    const std::int64_t after = session.backend().now_us();
    pc::kbhit();
    const std::int64_t paced = session.backend().now_us() - after;
    if (GetParam().ends_the_run)
        EXPECT_EQ(paced, 0) << "the poll after a real wait goes straight through";
    else
        EXPECT_EQ(paced, pc::kPollFrameUs - after) << "the run goes on: the poll waits out the frame";
}

INSTANTIATE_TEST_SUITE_P(Waits, PollRun, ::testing::ValuesIn(kBetween),
                         [](const auto& info) { return std::string(info.param.name); });

// A backend whose clock the test moves, as the program's own work would on
// a real clock; it notes how long each wait was allowed to sleep.
class WorkingClock : public pc::Backend {
public:
    std::int64_t now = 0;
    std::int64_t slept_us = 0;
    void present(const pc::FrameView&) override {}
    void wait(std::int64_t deadline_us, const pc::WaitView&) override {
        ASSERT_NE(deadline_us, pc::kNoDeadline) << "a poll never waits without a deadline";
        if (deadline_us > now) {
            slept_us += deadline_us - now;
            now = deadline_us;
        }
    }
    std::int64_t now_us() override { return now; }
    void tone(int) override {}
};

struct Spacing {
    std::int64_t between_polls_us;
    std::int64_t slept_in_20_polls_us;
};

class PollSpacing : public ::testing::TestWithParam<Spacing> {};

TEST_P(PollSpacing, PollsAreHeldBackOnlyWhenAFrameHoldsMoreThanAFew) {
    WorkingClock clock;
    pc::HostedMachine host(clock);
    for (int i = 0; i < 20; ++i) {
        pc::kbhit();
        clock.now += GetParam().between_polls_us;
    }
    EXPECT_EQ(clock.slept_us, GetParam().slept_in_20_polls_us);
}

// Back to back, every fifth poll sleeps out its frame; 2 ms apart, it sleeps
// the 2 ms left; 3 ms apart, four polls already span a frame and none waits.
INSTANTIATE_TEST_SUITE_P(Apart, PollSpacing,
                         ::testing::Values(Spacing{0, 4 * pc::kPollFrameUs}, Spacing{2 * kMs, 4 * 2 * kMs},
                                           Spacing{3 * kMs, 0}, Spacing{pc::kPollFrameUs, 0}));

}  // namespace
