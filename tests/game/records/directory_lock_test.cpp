// The directory lock between programs in the same directory.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/record_rewrite.h"
#include "game/records/save_game_codec.h"
#include "game/records/saved_game_store.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Exit status of a child that tries the lock without waiting: 0 when another
// holds it, 1 when it was free.
int lock_is_taken_elsewhere() {
    return test::run_child([] {
        const int fd = open(".", O_RDONLY | O_DIRECTORY);
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 1;
        return errno == EWOULDBLOCK ? 0 : 2;
    });
}

save_game named(const std::string& name, std::int16_t moves = 0) {
    save_game record{};
    std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
    for (int i = 0; i < moves; ++i) record.replay[i] = 80;
    record.rpcount = moves;
    return record;
}

std::vector<std::string> stored_names() {
    std::vector<std::string> names;
    records::for_each_saved_name([&](std::string_view n) { names.emplace_back(n); });
    return names;
}

class DirectoryLockTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(DirectoryLockTest, HeldAcrossARewriteAndNestingWithoutDeadlock) {
    ASSERT_EQ(lock_is_taken_elsewhere(), 1);
    ASSERT_EQ(records::append_saved_game(named("a")), 0);
    ASSERT_EQ(records::append_saved_game(named("b")), 0);
    {
        records::DirectoryLock outer;
        EXPECT_TRUE(records::DirectoryLock::held());
        EXPECT_EQ(lock_is_taken_elsewhere(), 0);
        {
            // The store's operations take the lock themselves: nested here.
            const auto removed = records::remove_saved_games("a");
            EXPECT_TRUE(removed.rewrite.replaced);
        }
        // The rename replaced savegame.dat; the lock is on the directory and
        // still shuts the other program out.
        EXPECT_EQ(lock_is_taken_elsewhere(), 0);
    }
    EXPECT_FALSE(records::DirectoryLock::held());
    EXPECT_EQ(lock_is_taken_elsewhere(), 1);
    EXPECT_EQ(stored_names(), std::vector<std::string>{"b"});
}

TEST_F(DirectoryLockTest, OperationsCreateNoFileButTheNamedOnes) {
    stored_names();
    records::find_saved_game("x");
    records::remove_saved_games("x");
    EXPECT_TRUE(test::directory_entries().empty()) << "nothing made for a missing file";
    records::append_saved_game(named("x"));
    records::remove_saved_games("y");
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{"savegame.dat"});
}

TEST_F(DirectoryLockTest, ProgramsAppendingAndRewritingAtOnceLoseNoRecord) {
    // Four programs append 30 games each while a fifth rewrites the file 30
    // times; a rewrite that missed an append made meanwhile would lose it.
    constexpr int kWriters = 4, kEach = 30;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w)
        children.push_back(test::fork_child([w] {
            for (int i = 0; i < kEach; ++i)
                if (records::append_saved_game(named("w" + std::to_string(w) + "-" + std::to_string(i), 3)) != 0)
                    return 1;
            return 0;
        }));
    children.push_back(test::fork_child([] {
        for (int i = 0; i < kEach; ++i)
            {
                const auto outcome = records::remove_saved_games("nobody");
                if (outcome.opened && outcome.rewrite.error != 0) return 1;
            }
        return 0;
    }));
    for (pid_t pid : children) EXPECT_EQ(test::wait_child(pid), 0);

    const auto names = stored_names();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kWriters * kEach));
    EXPECT_EQ(test::read_file("savegame.dat").size(), names.size() * records::kSaveGameSize);
    for (int w = 0; w < kWriters; ++w) {
        int next = 0;  // each program's games in the order it stored them
        for (const auto& n : names) {
            if (n.rfind("w" + std::to_string(w) + "-", 0) == 0) {
                EXPECT_EQ(n, "w" + std::to_string(w) + "-" + std::to_string(next++));
            }
        }
        EXPECT_EQ(next, kEach);
    }
}

}  // namespace
