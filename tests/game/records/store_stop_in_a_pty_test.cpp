// The real game in a pseudo-terminal, stopped by a signal while a store
// waits for another game's lock: it ends at once with 128 + the signal and
// hands the terminal back, and writes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include "tests/platform/terminal/pty_program.h"

namespace {

// The process whose current directory is `dir` (the game runs alone there).
pid_t process_in(const std::string& dir) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path() / "cwd", ec) == dir) return std::stoi(name);
    }
    return -1;
}

// Waits (without sleeping, a few seconds at most) until the process is in
// the system call `number`.
bool wait_until_in_call(pid_t pid, long number) {
    const auto start = std::chrono::steady_clock::now();
    const std::string path = "/proc/" + std::to_string(pid) + "/syscall";
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::ifstream in(path);
        long now = -1;
        if (in >> now && now == number) return true;
        sched_yield();
    }
    return false;
}

TEST(StoreStopInAPty, ASignalWhileAStoreWaitsForTheLockEndsTheGameWithin200Ms) {
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(signo));
        test::PtyProgram game(FIFTEEN_BINARY);
        ASSERT_TRUE(game.wait_for("\033[44m")) << "no start screen";
        game.send(" ");
        ASSERT_TRUE(game.wait_for("CURRENT CONDITION")) << "no board";

        // Another game holds the directory's lock.
        const int other_game = open(game.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(flock(other_game, LOCK_EX), 0);
        game.send("\033OS");  // F4: store the game
        ASSERT_TRUE(game.wait_for("nter a Name to this game"));  // its first cell keeps another colour
        game.send("mine\r");
        const pid_t pid = process_in(game.dir());
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(wait_until_in_call(pid, SYS_flock)) << "the store never waited for the lock";

        const auto start = std::chrono::steady_clock::now();
        game.signal(signo);
        const test::Ending end = game.wait_end(2000);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        close(other_game);
        ASSERT_TRUE(end.ended) << "still waiting for the lock";
        EXPECT_EQ(end.exit_code, 128 + signo);
        EXPECT_LT(took, 200);
        const termios modes = game.modes();
        EXPECT_TRUE(modes.c_lflag & ICANON) << "cooked mode is back";
        EXPECT_TRUE(modes.c_lflag & ECHO) << "echo is back";
        EXPECT_NE(game.output().rfind("\033[?1049l"), std::string::npos) << "the alternate screen is left";
        EXPECT_FALSE(std::filesystem::exists(game.dir() + "/savegame.dat")) << "the store did not go on";
    }
}

}  // namespace
