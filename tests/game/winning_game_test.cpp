// A game won from the start board through the key loop, and its replay.
#include <gtest/gtest.h>

#include <cstring>

#include "game/board.h"
#include "platform/keyboard/key_codes.h"
#include "tests/game/game_files_session.h"
#include "tests/game/shortest_solution.h"

namespace {

using test::Bytes;
namespace key = pc::key;

// The scan code goes in the high byte and the character byte stays 0, so 72 becomes 0x4800.
std::uint16_t arrow_key(int scan) { return static_cast<std::uint16_t>(scan << 8); }

class WinningGameTest : public test::GameFilesTest {
protected:
    static const std::vector<int>& shortest() {
        // Kept static because a new fixture is built for each test; the search then runs once for
        // all of them.
        static const std::vector<int> moves = test::shortest_solution(cbox);
        return moves;
    }
    const std::vector<int>& solution = shortest();
    bool solved() const { return std::memcmp(box, truebox, sizeof box) == 0; }
};

TEST_F(WinningGameTest, TheShortestSolutionFromTheStartBoardTakes50Moves) {
    EXPECT_EQ(solution.size(), 50u);
}

TEST_F(WinningGameTest, SolvingThroughTheKeyLoopScoresRanksAndStoresTheGame) {
    for (int scan : solution) session.keys().key(arrow_key(scan));
    session.keys().key(key::Space);  // the notice: no table yet
    session.keys().type_line("champ");
    session.keys().key(0x1E61);  // "a", refused: the solved board is drawn, and won again
    // The first win already holds this name, so the second asks again and takes the next one.
    session.keys().type_line("champ");
    session.keys().type_line("again");
    session.run_game();

    EXPECT_TRUE(solved());
    // The refused key adds no move, so both wins count 50 and score 1025 - 50 = 975.
    EXPECT_EQ(hit, 50);
    EXPECT_GE(first_frame_with(16, 16, "CONGRADULATIONS ! YOU WON WITH 975 POINTS"), 0)
        << "below the board screen's texts";
    EXPECT_TRUE(screen_holds("YOUR PERCENTAGE IS  97.00 "));
    EXPECT_TRUE(screen_holds("YOU ARE IN SECOND POSITION!!!")) << "975 again ranks below 975";
    EXPECT_TRUE(screen_holds("Invalid Name"));
    EXPECT_EQ(test::read_file("topten.dat"),
              test::join({test::topten_bytes("champ", 975), test::topten_bytes("again", 975)}));
    // The second record repeats all 50 keys, as the first win leaves the recording in place.
    EXPECT_EQ(test::read_file("savegame.dat"),
              test::join({test::saved_game_bytes("champ", solution), test::saved_game_bytes("again", solution)}));
}

TEST_F(WinningGameTest, AStoredWinReplaysToTheGoalWithoutScoring) {
    // The record is written straight to the file, so no win has been scored in this run and a
    // topten.dat at the end could come only from the replay.
    test::write_file("savegame.dat", test::saved_game_bytes("champ", solution));
    session.keys().key(key::F3);
    session.keys().type_line("champ");
    // Each replayed move waits for a key, so 50 moves need 50 of them.
    for (std::size_t i = 0; i < solution.size(); ++i) session.keys().key(key::Space);
    session.keys().type("y");
    session.run_game();
    EXPECT_TRUE(solved());
    EXPECT_EQ(hit, 50);
    EXPECT_EQ(save.rpcount, 50);
    EXPECT_TRUE(showed_anywhere("Press Any Key[Don't Press Aroow Keys]..."));
    EXPECT_FALSE(showed_anywhere("CONGRADULATIONS"));
    EXPECT_FALSE(screen_holds("CONGRADULATIONS"));
    EXPECT_FALSE(test::file_exists("topten.dat"));
}

}  // namespace
