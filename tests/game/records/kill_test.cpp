// A program killed (SIGKILL) at any point of a rewrite or an append leaves
// every record of the old or of the new file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game/records/file_handle.h"
#include "game/records/record_append.h"
#include "game/records/save_game_codec.h"
#include "game/records/saved_game_store.h"
#include "platform/runtime/system_calls.h"
#include "game/records/topten_codec.h"
#include "game/topten_table.h"
#include "game/win.h"
#include "game/records/directory_lock.h"
#include "platform/backend.h"
#include "platform/runtime/stop_request.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using records::kSaveGameSize;
using records::kTopTenSize;
using test::Bytes;

Bytes game_record(const std::string& name, int moves) {
    save_game record{};
    std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
    for (int i = 0; i < moves; ++i) record.replay[i] = static_cast<std::int16_t>(i % 2 ? 77 : 80);
    record.rpcount = static_cast<std::int16_t>(moves);
    Bytes bytes(kSaveGameSize);
    records::encode_save_game(record, records::SaveGameBytes(bytes.data(), kSaveGameSize));
    return bytes;
}

Bytes table_entry(const std::string& name, std::int16_t point) {
    save_record entry{};
    std::strncpy(entry.NAME, name.c_str(), sizeof entry.NAME - 1);
    entry.POINT = point;
    entry.PERCENT = static_cast<float>(point / 10);
    Bytes bytes(kTopTenSize);
    records::encode_topten(entry, records::TopTenBytes(bytes.data(), kTopTenSize));
    return bytes;
}

Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// What a killed child may leave: `base`, or `base` + `extra`, either followed
// by a piece of `extra` cut short (no reader takes it for a record, and the
// next append cuts it off).
::testing::AssertionResult old_or_new(const Bytes& file, const Bytes& base, const Bytes& extra) {
    auto starts_with = [&](const Bytes& prefix, std::size_t at) {
        return file.size() >= at + prefix.size() && std::equal(prefix.begin(), prefix.end(), file.begin() + at);
    };
    if (!starts_with(base, 0)) return ::testing::AssertionFailure() << "base records damaged";
    const std::size_t rest = file.size() - base.size();
    if (rest == 0 || rest == extra.size()) {
        if (starts_with(extra, base.size()) || rest == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the added record is damaged";
    }
    if (rest < extra.size() && std::equal(file.begin() + base.size(), file.end(), extra.begin()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "unexpected " << rest << " bytes behind the records";
}

// The child's hook: SIGKILL itself at the n-th step; when that step is a
// write, once half of its bytes are written (a kill during a large write can
// leave that much): the write is failed part way and the kill comes at the
// next step, before anything can tidy up.
int kill_at_step = 0;
int steps_seen = 0;
bool kill_next = false;
int kill_hook(pc::sys::Step step, const char*) {
    if (kill_next) raise(SIGKILL);
    if (++steps_seen == kill_at_step) {
        if (step != pc::sys::Step::write) raise(SIGKILL);
        kill_next = true;
        return EIO;
    }
    return 0;
}
int count_hook(pc::sys::Step, const char*) {
    ++steps_seen;
    return 0;
}

struct Scenario {
    const char* file;
    Bytes base;   // the file without the victim's record(s)
    Bytes extra;  // what the append adds
    std::function<void()> rewrite;  // removes the extra record(s)
    std::function<void()> append;   // adds extra
};

Scenario saved_games() {
    std::vector<Bytes> base;
    for (int i = 0; i < 12; ++i) base.push_back(game_record("keep" + std::to_string(i), 40 + i));
    return {"savegame.dat", join(base), game_record("victim", 7),
            [] { records::remove_saved_games("victim"); },
            [] {
                save_game record{};
                std::strcpy(record.name, "victim");
                for (int i = 0; i < 7; ++i) record.replay[i] = static_cast<std::int16_t>(i % 2 ? 77 : 80);
                record.rpcount = 7;
                records::append_saved_game(record);
            }};
}

Scenario ten_best() {
    std::vector<Bytes> base;
    for (int i = 0; i < 9; ++i) base.push_back(table_entry("player" + std::to_string(i), static_cast<std::int16_t>(900 - i)));
    return {"topten.dat", join(base), table_entry("lowest", 100),
            [] {
                // What a win does to a full table: drop the lowest entry.
                records::DirectoryLock lock;
                topten_fp = records::open_existing("topten.dat", true);
                remove_last(100);
                topten_fp.close();
            },
            [] {
                records::DirectoryLock lock;
                records::FileHandle file = records::open_existing("topten.dat", true);
                records::append_record(file.fd(), "topten.dat", table_entry("lowest", 100));
            }};
}

class KillTest : public ::testing::TestWithParam<Scenario (*)()> {
protected:
    test::TempDir dir;
};

// The three ways an operation starts: a rewrite that drops the extra
// record, an append behind whole records (written in place), and an append
// behind a torn tail (a piece of a record, which goes through temp.dat).
enum class Mode { rewrite, append, append_behind_torn_tail };
constexpr Mode kModes[] = {Mode::rewrite, Mode::append, Mode::append_behind_torn_tail};
const char* mode_name(Mode mode) {
    return mode == Mode::rewrite ? "rewrite" : mode == Mode::append ? "append" : "append behind a torn tail";
}

struct OperationRun {
    Bytes start;   // the file before
    Bytes result;  // the file after the operation
    std::function<void()> operation;
};

OperationRun run_of(const Scenario& s, Mode mode) {
    const Bytes with_extra = join({s.base, s.extra});
    const Bytes torn = join({s.base, Bytes(s.extra.begin(), s.extra.begin() + static_cast<long>(s.extra.size() / 2))});
    switch (mode) {
    case Mode::rewrite: return {with_extra, s.base, s.rewrite};
    case Mode::append: return {s.base, with_extra, s.append};
    case Mode::append_behind_torn_tail: return {torn, with_extra, s.append};
    }
    return {};
}

// A stopped or killed operation leaves the file as it was or as the
// operation makes it; only an append in place may leave a piece of its
// record behind the old records, which no reader takes for a record.
::testing::AssertionResult as_before_or_after(const Bytes& file, const OperationRun& run, bool piece_allowed) {
    if (file == run.start || file == run.result) return ::testing::AssertionSuccess();
    if (piece_allowed && file.size() > run.start.size() && file.size() < run.result.size() &&
        std::equal(file.begin(), file.end(), run.result.begin()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file.size() << " bytes, neither the file before (" << run.start.size()
                                         << ") nor after (" << run.result.size() << ")";
}

int steps_of(const Scenario& s, const OperationRun& run) {
    test::write_file(s.file, run.start);
    return test::run_child([&] {
        steps_seen = 0;
        pc::sys::set_step_hook(count_hook);
        run.operation();
        return steps_seen;
    });
}

TEST_P(KillTest, AKillAtEveryStepOfARewriteOrAnAppendLeavesWholeRecords) {
    const Scenario s = GetParam()();
    for (const Mode mode : kModes) {
        const OperationRun run = run_of(s, mode);
        const int steps = steps_of(s, run);
        ASSERT_GT(steps, 3);
        for (int k = 1; k <= steps; ++k) {
            test::write_file(s.file, run.start);
            const int status = test::run_child([&] {
                steps_seen = 0;
                kill_at_step = k;
                pc::sys::set_step_hook(kill_hook);
                run.operation();
                return 0;
            });
            EXPECT_EQ(status, 128 + SIGKILL) << "step " << k;
            EXPECT_TRUE(as_before_or_after(test::read_file(s.file), run, mode == Mode::append))
                << mode_name(mode) << ", killed at step " << k << " of " << steps;
            EXPECT_TRUE(old_or_new(test::read_file(s.file), s.base, s.extra));
        }
    }
}

// The child's hook for stops: SIGTERM, as the terminal catches it, at the
// n-th step.
int stop_at_step = 0;
void note_stop(int signo) { pc::note_stop_signal(signo); }
int stop_hook(pc::sys::Step, const char*) {
    if (++steps_seen == stop_at_step) raise(SIGTERM);
    return 0;
}

TEST_P(KillTest, AStopSignalAtEveryStepEndsTheProgramAndLeavesTheFileBeforeOrAfter) {
    const Scenario s = GetParam()();
    for (const Mode mode : kModes) {
        const OperationRun run = run_of(s, mode);
        const int steps = steps_of(s, run);
        for (int k = 1; k <= steps; ++k) {
            test::write_file(s.file, run.start);
            const int status = test::run_child([&] {
                struct sigaction action {};
                action.sa_handler = note_stop;
                sigaction(SIGTERM, &action, nullptr);
                steps_seen = 0;
                stop_at_step = k;
                pc::sys::set_step_hook(stop_hook);
                run.operation();
                // A stop that came at the last step is taken at the program's
                // next wait, which ends it the same way.
                if (const int signo = pc::stop_signal()) throw pc::ProgramExit{128 + signo};
                return 0;
            });
            EXPECT_EQ(status, 128 + SIGTERM) << mode_name(mode) << ", stopped at step " << k;
            EXPECT_TRUE(as_before_or_after(test::read_file(s.file), run, false))
                << mode_name(mode) << ", stopped at step " << k << " of " << steps;
            EXPECT_EQ(test::directory_entries(), std::vector<std::string>{s.file})
                << "temp.dat is removed on the way out, " << mode_name(mode) << ", step " << k;
        }
    }
}

TEST_P(KillTest, AKillAtAnyMomentOfRepeatedRewritesAndAppendsLeavesWholeRecords) {
    const Scenario s = GetParam()();
    std::mt19937 random(20261222);
    for (int round = 0; round < 60; ++round) {
        test::write_file(s.file, s.base);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = test::fork_child([&] {
            close(ready[0]);
            (void)!write(ready[1], "r", 1);
            for (;;) {
                s.append();
                s.rewrite();
            }
            return 0;
        });
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Let the child run for a random stretch (no sleep: a busy count).
        const unsigned spins = std::uniform_int_distribution<unsigned>(0, 3'000'000)(random);
        for (unsigned i = 0; i < spins; ++i) asm volatile("" ::: "memory");
        kill(pid, SIGKILL);
        ASSERT_EQ(test::wait_child(pid), 128 + SIGKILL);

        const Bytes file = test::read_file(s.file);
        ASSERT_TRUE(old_or_new(file, s.base, s.extra)) << "round " << round;
        // The next append lands on a record boundary whatever was left.
        s.append();
        const Bytes after = test::read_file(s.file);
        const std::size_t whole = file.size() - file.size() % s.extra.size();
        EXPECT_EQ(after, join({Bytes(file.begin(), file.begin() + static_cast<long>(whole)), s.extra}))
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KillTest, ::testing::Values(&saved_games, &ten_best),
                         [](const auto& info) { return info.index == 0 ? "savegame" : "topten"; });

}  // namespace

namespace {

// What the killed child was doing, in a page it shares with the test.
enum Phase : int { kStoring, kWinning, kDeleting, kPhases };
constexpr const char* kPhaseNames[] = {"stores", "wins", "deletes"};

// savegame.dat after a kill: the base records, then whole games of the
// victim, then perhaps a piece of one. Counts the base records lost.
struct GamesAfterKill {
    std::size_t lost = 0;
    bool torn = false;
    bool damaged = false;  // bytes behind the base records that are no victim's
};
GamesAfterKill inspect_games(const Bytes& file, const std::vector<Bytes>& base, const Bytes& victim) {
    GamesAfterKill out;
    std::size_t at = 0;
    for (const Bytes& record : base) {
        if (file.size() < at + record.size() || !std::equal(record.begin(), record.end(), file.begin() + static_cast<long>(at)))
            ++out.lost;
        at += record.size();
    }
    for (; at < file.size(); at += victim.size()) {
        const std::size_t n = std::min(victim.size(), file.size() - at);
        if (!std::equal(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + n), victim.begin()))
            out.damaged = true;
        if (n < victim.size()) out.torn = true;
    }
    return out;
}

int kill_rounds() {
    const char* rounds = std::getenv("FIFTEEN_KILL_ROUNDS");
    return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 30;
}

class StoreKillRunTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

// Kills at random moments of a game's stores, wins and deletes. A few dozen
// by default, so that the suite stays quick; the long run is
//   FIFTEEN_KILL_ROUNDS=1500 fifteen_tests --gtest_filter='*ManyKills*'
// and prints its figures.
TEST_F(StoreKillRunTest, ManyKillsAtRandomMomentsOfStoresWinsAndDeletesLoseNoRecord) {
    std::vector<Bytes> base_games, base_table;
    for (int i = 0; i < 12; ++i) base_games.push_back(game_record("keep" + std::to_string(i), 40 + i));
    for (int i = 0; i < 9; ++i)
        base_table.push_back(table_entry("player" + std::to_string(i), static_cast<std::int16_t>(900 - i)));
    const Bytes victim = game_record("victim", 7);
    const Bytes lowest = table_entry("lowest", 100);
    // The child's phase, and the rounds of its loop it finished.
    void* const shared = mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* const phase = static_cast<volatile int*>(shared);
    volatile int* const loops = phase + 1;
    long loops_done = 0;

    const int rounds = kill_rounds();
    const int kill_window_us = 40000;
    std::mt19937 random(20261222);
    int kills = 0, torn_tails = 0, lost = 0, per_phase[kPhases] = {};
    for (int round = 0; round < rounds; ++round) {
        test::write_file("savegame.dat", join(base_games));
        test::write_file("topten.dat", join(base_table));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        *loops = 0;
        const pid_t pid = test::fork_child([&] {
            close(ready[0]);
            (void)!write(ready[1], "r", 1);
            save_game record = records::decode_save_game(records::ConstSaveGameBytes(victim.data(), kSaveGameSize));
            for (;;) {
                *phase = kStoring;
                records::append_saved_game(record);
                *phase = kWinning;  // what a win does to the files: the table, then the game
                {
                    records::DirectoryLock lock;
                    topten_fp = records::open_existing("topten.dat", true);
                    remove_last(100);
                    records::append_record(topten_fp.fd(), "topten.dat", lowest);
                    topten_fp.close();
                }
                records::append_saved_game(record);
                *phase = kDeleting;
                records::remove_saved_games("victim");
                *loops = *loops + 1;
            }
            return 0;
        });
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // A random moment within about two rounds of the child's loop (no
        // sleep: the test waits busily for it).
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(std::uniform_int_distribution<int>(0, kill_window_us)(random));
        while (std::chrono::steady_clock::now() < until) asm volatile("" ::: "memory");
        kill(pid, SIGKILL);
        ASSERT_EQ(test::wait_child(pid), 128 + SIGKILL);
        ++kills;
        ++per_phase[*phase];
        loops_done += *loops;

        const Bytes games = test::read_file("savegame.dat");
        const Bytes table = test::read_file("topten.dat");
        const GamesAfterKill after = inspect_games(games, base_games, victim);
        EXPECT_FALSE(after.damaged) << "round " << round;
        EXPECT_TRUE(old_or_new(table, join(base_table), lowest)) << "round " << round;
        lost += static_cast<int>(after.lost);
        if (after.torn || table.size() % kTopTenSize != 0) ++torn_tails;

        // The next store removes a torn tail and keeps every whole record.
        save_game record = records::decode_save_game(records::ConstSaveGameBytes(victim.data(), kSaveGameSize));
        ASSERT_EQ(records::append_saved_game(record), 0);
        const std::size_t whole = games.size() - games.size() % kSaveGameSize;
        EXPECT_EQ(test::read_file("savegame.dat"),
                  join({Bytes(games.begin(), games.begin() + static_cast<long>(whole)), victim}))
            << "round " << round;
    }
    munmap(shared, 2 * sizeof(int));
    EXPECT_EQ(lost, 0);
    std::printf("kills: %d (during %d %s, %d %s, %d %s; %.1f whole rounds of the loop before a kill); "
                "torn tails seen: %d; records lost: %d\n",
                kills, per_phase[kStoring], kPhaseNames[kStoring], per_phase[kWinning], kPhaseNames[kWinning],
                per_phase[kDeleting], kPhaseNames[kDeleting], static_cast<double>(loops_done) / kills, torn_tails,
                lost);
}

}  // namespace
