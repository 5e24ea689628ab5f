// The win handling: points, ranking in topten.dat, the name, and storing the
// winning game; files checked byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/board.h"
#include "game/records/topten_codec.h"
#include "game/win.h"
#include "game/records/save_game_codec.h"
#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "tests/game/game_files_session.h"
#include "tests/game/probing_backend.h"
#include "tests/platform/runtime/step_faults.h"

namespace {

using pc::sys::Step;
using test::Bytes;
using test::topten_bytes;
namespace key = pc::key;

constexpr const char* kTable = "topten.dat";
constexpr const char* kGames = "savegame.dat";

const char* const kNewRecord = "IT IS A NEW RECORD !";
const char* const kSecond = "YOU ARE IN SECOND POSITION!!!";
const char* const kThird = "YOU ARE IN THIRD POSITION!!!";
const char* const kTopTen = "YOU ARE IN TOP TEN LIST!!!";

// A full table: nine scores above 501 and `lowest` ones at the bottom.
std::vector<Bytes> full_table(int lowest_count, int lowest = 500) {
    // Scores fall by 20 from 900. The lowest ones go last, which lets tests swap the last entry
    // for the new one.
    std::vector<Bytes> entries;
    for (int i = 0; i < 10 - lowest_count; ++i)
        entries.push_back(topten_bytes("p" + std::to_string(i), 900 - 20 * i));
    for (int i = 0; i < lowest_count; ++i) entries.push_back(topten_bytes("low" + std::to_string(i), lowest));
    return entries;
}

std::size_t count_on_screen(const std::string& text) {
    std::size_t n = 0;
    for (int r = 0; r < 25; ++r) {
        const std::string line = test::Session::row_text(r);
        for (auto at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) ++n;
    }
    return n;
}

class WinTest : public test::GameFilesTest {
protected:
    void SetUp() override {}  // won() is called directly: no start screen
    // A win after `moves` moves, with these keys for the prompts.
    test::Outcome win_after(int moves) {
        // won() takes its points from hit: 1025 less the moves, so 50 moves give 975.
        hit = static_cast<std::int16_t>(moves);
        return session.run([] { won(); });
    }
};

// The points are 1025 - moves, and the percentage is a tenth of them with the fraction dropped
// toward zero: 925 gives 92.00, -75 gives -7.00 and -9 gives 0.00. Nothing caps it, so 15 moves
// give 1010 points and 101.00.
TEST_F(WinTest, PointsAndPercentageFollowTheMoveCount) {
    const struct {
        int moves;
        const char* points;
        const char* percent;
    } cases[] = {{100, "925", "92.00"}, {1025, "0", "0.00"}, {1100, "-75", "-7.00"}, {1034, "-9", "0.00"}, {15, "1010", "101.00"}};
    for (const auto& c : cases) {
        std::vector<Bytes> best;  // all ten places hold more
        for (int i = 0; i < 10; ++i) best.push_back(topten_bytes("best" + std::to_string(i), 2000));
        test::write_file(kTable, test::join(best));
        win_after(c.moves);
        EXPECT_TRUE(screen_holds(std::string("CONGRADULATIONS ! YOU WON WITH ") + c.points + " POINTS")) << c.moves;
        EXPECT_TRUE(screen_holds(std::string("YOUR PERCENTAGE IS  ") + c.percent + " ")) << c.moves;
        EXPECT_TRUE(screen_holds("MAXIMUM POINT IS 1000"));
        EXPECT_EQ(test::read_file(kTable), test::join(best)) << "no place: nothing written";
        EXPECT_FALSE(test::file_exists(kGames));
        // Clears the texts of this case, or the next one's checks could match them.
        pc::clrscr();
    }
}

TEST_F(WinTest, TheFirstWinCreatesTheTableAndTakesRankOne) {
    save.rpcount = 2;
    save.replay[0] = 80;
    save.replay[1] = 77;
    session.keys().key(key::Space);  // the notice about the missing file
    session.keys().type_line("winner");
    win_after(50);
    EXPECT_TRUE(screen_holds("UNABLE TO OPEN FILE GAMERC.GME IT IS NEEDED TO CREATE THE FILE"));
    EXPECT_TRUE(screen_holds(kNewRecord));
    EXPECT_TRUE(screen_holds("ENTER YOUR NAME=>winner"));
    EXPECT_EQ(test::read_file(kTable), topten_bytes("winner", 975));
    EXPECT_EQ(test::read_file(kGames), test::saved_game_bytes("winner", {80, 77}));
    EXPECT_EQ(hit, 50) << "the board and the count stay";
    EXPECT_EQ(save.rpcount, 2);
}

// Ties count against the new score: 976 points have none at least as high and rank first, 975 ties
// with the top and ranks second, 900 and 899 both have two above or level and rank third, and 400
// has three and gets the general top ten text.
TEST_F(WinTest, WithFewerThanTenTheRankIsOneMoreThanTheScoresAtLeastAsHigh) {
    // The table holds 975, 900 and 500 (a name without terminator, a NaN).
    const struct {
        int moves;
        const char* prompt;
    } cases[] = {{49, kNewRecord}, {50, kSecond}, {125, kThird}, {126, kThird}, {625, kTopTen}};
    for (const auto& c : cases) {
        const Bytes table = test::fixture("topten_three.hex");
        test::write_file(kTable, table);
        // Without this the second case would find the first one's game, and the size check expects
        // a single record.
        std::filesystem::remove(kGames);
        session.keys().type_line("new");
        win_after(c.moves);
        EXPECT_TRUE(screen_holds(c.prompt)) << c.moves;
        // The entry is added at the end whatever its rank; the old bytes, odd name and NaN
        // included, stay as they are.
        EXPECT_EQ(test::read_file(kTable), test::join({table, topten_bytes("new", 1025 - c.moves)})) << c.moves;
        EXPECT_EQ(test::read_file(kGames).size(), records::kSaveGameSize);
        pc::clrscr();
    }
}

TEST_F(WinTest, AFullTableTakesAScoreAboveItsLowestOnly) {
    const Bytes table = test::join(full_table(1));
    test::write_file(kTable, table);
    win_after(525);  // 500 points: no better than the lowest
    EXPECT_EQ(test::read_file(kTable), table);
    EXPECT_FALSE(screen_holds("ENTER YOUR NAME"));
    EXPECT_FALSE(test::file_exists(kGames));

    pc::clrscr();
    session.keys().type_line("newcomer");
    win_after(524);  // 501 points: rank 10, the 500 goes
    EXPECT_TRUE(screen_holds(kTopTen));
    std::vector<Bytes> expected = full_table(1);
    expected.back() = topten_bytes("newcomer", 501);
    EXPECT_EQ(test::read_file(kTable), test::join(expected));
    EXPECT_EQ(test::directory_entries(), (std::vector<std::string>{kGames, kTable}));
}

// Making room removes both entries that hold the lowest score, not just one: ten entries lose the
// two 500s and gain the 501, which leaves nine.
TEST_F(WinTest, TheLowestScoreSharedByTwoLeavesWithBoth) {
    test::write_file(kTable, test::join(full_table(2)));
    session.keys().type_line("up");
    win_after(524);
    std::vector<Bytes> expected = full_table(2);
    expected.resize(8);
    expected.push_back(topten_bytes("up", 501));
    EXPECT_EQ(test::read_file(kTable), test::join(expected)) << "nine records";
}

// The lowest entry, low0, is taken out before names are compared, so its name is free again for
// the entry that replaces it.
TEST_F(WinTest, TheNameOfAnEntryThisWinRemovedIsAccepted) {
    test::write_file(kTable, test::join(full_table(1)));
    session.keys().type_line("low0");
    win_after(524);
    EXPECT_FALSE(screen_holds("Invalid Name"));
    std::vector<Bytes> expected = full_table(1);
    expected.back() = topten_bytes("low0", 501);
    EXPECT_EQ(test::read_file(kTable), test::join(expected));
}

// Each refused name repeats the error and then the rank text, which makes two errors and three
// rank texts by the time bob is accepted. The rank stays first, as 976 points beat the 975 at the
// top.
TEST_F(WinTest, ANameInTheTableIsRefusedAndAskedForAgainAtTheSameRank) {
    const Bytes table = test::fixture("topten_three.hex");
    test::write_file(kTable, table);
    session.keys().type_line("BOB");
    session.keys().type_line("TWENTYCHARACTERSLON");  // the unterminated name, as it reads
    session.keys().type_line("bob");                  // letter case counts
    win_after(49);
    EXPECT_EQ(count_on_screen("Invalid Name"), 2u);
    EXPECT_EQ(count_on_screen(kNewRecord), 3u);
    EXPECT_EQ(test::read_file(kTable), test::join({table, topten_bytes("bob", 976)}));
    EXPECT_EQ(test::read_file(kGames), test::saved_game_bytes("bob", {}));
}

// An empty name is treated like any other: it is free while no entry has it and taken once the
// first win has stored it. The second win has no notice to dismiss, as the table exists by then.
TEST_F(WinTest, AnEmptyNameIsAcceptedOnceThenRefused) {
    session.keys().key(key::Space);
    session.keys().type_line("");
    win_after(100);
    EXPECT_EQ(test::read_file(kTable), topten_bytes("", 925));

    pc::clrscr();
    session.keys().type_line("");
    session.keys().type_line("second");
    win_after(100);
    EXPECT_TRUE(screen_holds("Invalid Name"));
    EXPECT_EQ(test::read_file(kTable), test::join({topten_bytes("", 925), topten_bytes("second", 925)}));
}

TEST_F(WinTest, ANameTakesNoMoreThanTheTable19Characters) {
    // An empty table file still counts as present, so no key is queued for the missing-file
    // notice.
    test::write_file(kTable, {});
    session.keys().type_line("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    win_after(100);
    // Of the 26 letters typed, A to S are kept, 19 in number; T would be the twentieth and is not
    // even shown.
    EXPECT_TRUE(screen_holds("ENTER YOUR NAME=>ABCDEFGHIJKLMNOPQRS"));
    EXPECT_FALSE(screen_holds("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(test::read_file(kTable), topten_bytes("ABCDEFGHIJKLMNOPQRS", 925));
    EXPECT_EQ(test::read_file(kGames), test::saved_game_bytes("ABCDEFGHIJKLMNOPQRS", {}));
}

// Twelve entries run from 1000 down to 890. To leave one place free in ten, 910, 900 and 890 go,
// and the nine left are followed by the new entry.
TEST_F(WinTest, ATableOfMoreThanTenIsCutBackToTenByAWinThatEntersIt) {
    std::vector<Bytes> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(topten_bytes("t" + std::to_string(i), 1000 - 10 * i));
    test::write_file(kTable, test::join(twelve));
    session.keys().type_line("me");
    win_after(50);  // 975: below 1000, 990 and 980
    EXPECT_TRUE(screen_holds(kTopTen));
    std::vector<Bytes> expected(twelve.begin(), twelve.begin() + 9);  // 1000 .. 920
    expected.push_back(topten_bytes("me", 975));
    EXPECT_EQ(test::read_file(kTable), test::join(expected));
}

// --- Failures ---

TEST_F(WinTest, ATableThatCanBeNeitherOpenedNorCreatedResetsTheGame) {
    std::filesystem::create_directory(kTable);  // open and create both fail
    box[3][3] = 15;
    session.keys().keys({key::Space, key::Space});
    win_after(100);
    EXPECT_TRUE(screen_holds("UNABLE TO OPEN FILE GAMERC.GME IT IS NEEDED TO CREATE THE FILE"));
    EXPECT_TRUE(screen_holds("ERROR IN OPEN FILE GAMERCRD.GME"));
    EXPECT_TRUE(screen_holds("YOUR RECORD IS NOT SAVED Press Any Key..."));
    EXPECT_EQ(std::memcmp(box, cbox, sizeof box), 0);
    EXPECT_EQ(hit, 0);
    EXPECT_FALSE(test::file_exists(kGames));
}

// 501 points push out the 500, so the table is first rewritten without it, by way of a rename.
// With the rename refused the win stops there: no name is asked, no game is stored and no
// temporary file remains.
TEST_F(WinTest, ARewriteThatFailsIsToldAndLeavesTheTableWhole) {
    const Bytes table = test::join(full_table(1));
    test::write_file(kTable, table);
    test::StepFault refused(Step::rename, 1, EXDEV);
    session.keys().key(key::Space);
    const auto out = win_after(524);
    EXPECT_FALSE(out.script_ended);
    EXPECT_TRUE(screen_holds("ERROR IN WRITING FILE TOPTEN.DAT"));
    EXPECT_FALSE(screen_holds("ENTER YOUR NAME"));
    EXPECT_EQ(test::read_file(kTable), table);
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kTable});
}

// Only three places are taken, so there is nothing to remove and the failing write is the one that
// adds the entry. It comes after the name, hence the order of the keys, and unlike a failed
// rewrite it does not stop the game from being stored.
TEST_F(WinTest, AnEntryThatCannotBeWrittenIsToldAndTheGameIsStillStored) {
    const Bytes table = test::fixture("topten_three.hex");
    test::write_file(kTable, table);
    test::StepFault disk_full(Step::write, 1, ENOSPC);
    session.keys().type_line("late");
    session.keys().key(key::Space);
    const auto out = win_after(100);
    EXPECT_FALSE(out.script_ended);
    EXPECT_TRUE(screen_holds("ERROR IN WRITING FILE TOPTEN.DAT"));
    EXPECT_EQ(test::read_file(kTable), table);
    EXPECT_EQ(test::read_file(kGames), test::saved_game_bytes("late", {}));
}

// --- Other games in the same directory ---

class WinBesideOtherGamesTest : public WinTest {
protected:
    // Calls on_wait when won() waits for a key, so a test can act as another game in the middle of
    // the prompts. It replaces the session's keyboard, hence the keys are queued on probe.
    test::ProbingBackend probe;
    void SetUp() override { pc::set_backend(&probe); }
};

TEST_F(WinBesideOtherGamesTest, TheLockIsNeverHeldWhileThePlayerIsAsked) {
    int waits = 0, free_waits = 0;
    probe.on_wait = [&] {
        ++waits;
        free_waits += test::directory_lock_free() ? 1 : 0;
    };
    test::write_file(kTable, test::join(full_table(0)));
    probe.type_line("BOB");
    probe.type_line("p0");  // taken: asked again
    probe.type_line("fresh");
    hit = 24;
    session.run([] { won(); });
    EXPECT_GE(waits, 3) << "one wait at least for each name typed";
    // Equal counts mean the lock was free at each wait; the check before it rules out a pass with
    // no waits.
    EXPECT_EQ(free_waits, waits);
}

TEST_F(WinBesideOtherGamesTest, ATableFilledByAnotherGameMeanwhileIsRankedAgain) {
    test::write_file(kTable, test::fixture("topten_three.hex"));
    // Set once the table is replaced, so later waits leave it alone. Holding back until the prompt
    // is on screen puts the change after the first ranking.
    bool filled = false;
    probe.on_wait = [&] {
        // While the name is typed, another game fills the table with better scores.
        if (filled || !screen_holds("ENTER YOUR NAME")) return;
        std::vector<Bytes> best;
        for (int i = 0; i < 10; ++i) best.push_back(topten_bytes("other" + std::to_string(i), 1000));
        test::write_file(kTable, test::join(best));
        filled = true;
    };
    probe.type_line("slow");
    probe.key(key::Space);
    // 925 points rank second among the three entries but find no place under ten scores of 1000.
    // The rank must be taken again after the name, or an eleventh record would be written.
    hit = 100;
    session.run([] { won(); });
    EXPECT_TRUE(screen_holds("THE TOP TEN LIST WAS FILLED MEANWHILE"));
    EXPECT_EQ(test::read_file(kTable).size(), 10 * records::kTopTenSize);
    EXPECT_FALSE(test::file_exists(kGames));
}

}  // namespace
