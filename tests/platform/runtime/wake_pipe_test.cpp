// The self-pipe that wakes a sleeper: a nudge wakes a wait at once, nudges
// pile up into one wake-up, a full pipe never blocks the nudger, and the
// nudge a signal handler sends leaves errno as it found it.
#include "platform/runtime/wake_pipe.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

bool readable(const pc::WakePipe& pipe) {
    pollfd p{pipe.read_fd(), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

TEST(WakePipe, NudgesPileIntoOneWakeUpThatWaitTakes) {
    const pc::WakePipe pipe;
    EXPECT_FALSE(readable(pipe));
    for (int i = 0; i < 10; ++i) pipe.nudge();
    EXPECT_TRUE(readable(pipe));
    const auto t0 = std::chrono::steady_clock::now();
    pipe.wait(10000);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5)) << "a nudged pipe made wait sleep";
    EXPECT_FALSE(readable(pipe)) << "wait left nudges behind: the next wait would not sleep";
    pipe.nudge();
    pipe.drain();
    EXPECT_FALSE(readable(pipe));
}

TEST(WakePipe, NudgeFromAnotherThreadWakesAWaitWithoutALimit) {
    const pc::WakePipe pipe;
    std::thread nudger([&] { pipe.nudge(); });
    const auto t0 = std::chrono::steady_clock::now();
    pipe.wait(-1);  // returns only once nudged
    nudger.join();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_FALSE(readable(pipe));
}

TEST(WakePipe, FullPipeNeverBlocksTheNudgerAndKeepsErrno) {
    const pc::WakePipe pipe;
    // Far more than a pipe holds (64 KiB on Linux): every write past that
    // fails with EAGAIN instead of blocking.
    for (int i = 0; i < 100000; ++i) pipe.nudge();
    errno = EINTR;
    pc::WakePipe::nudge_fd(pipe.write_fd());
    EXPECT_EQ(errno, EINTR) << "a nudge from a signal handler would change the errno of the code it interrupted";
    errno = EINTR;
    pc::WakePipe::nudge_fd(-1);  // no pipe: nothing to do
    EXPECT_EQ(errno, EINTR);
    pipe.drain();
    EXPECT_FALSE(readable(pipe)) << "drain left nudges behind";
}

}  // namespace
