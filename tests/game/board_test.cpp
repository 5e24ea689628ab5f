/*
 * Exercises the rules of the board without drawing it: which slides are possible, how the goal is
 * recognised, how moves are counted, and how the log of moves is shortened when full. The state
 * lives in globals: box holds the tiles with 0 as the blank, row and column say where that blank
 * is, and save holds the log. A move takes two calls, slide to change the board and log_move to
 * record it, so a test that needs the log makes both.
 */
#include "game/board.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/keyboard/key_codes.h"

namespace {

using namespace pc::scan;

class BoardTest : public ::testing::Test {
protected:
    static void expect_row(int r, std::initializer_list<int> cells) {
        int c = 0;
        // Compares as many cells as the list gives. The index moves on inside the comparison, so
        // the message takes one off to name the column just checked.
        for (int v : cells) EXPECT_EQ(box[r][c++], v) << "row " << r << " column " << c - 1;
    }
};

TEST_F(BoardTest, StartsFromTheFixedBoardWithTheBlankBottomRight) {
    expect_row(0, {1, 4, 15, 7});
    expect_row(3, {12, 9, 5, 0});
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(is_ascending(), 1);
}

TEST_F(BoardTest, DownSlidesTheTileAboveTheBlankDown) {
    // The key names the way the tile moves, so the blank goes the opposite way: 13 drops from row
    // 2 to row 3 and the blank rises to row 2.
    ASSERT_TRUE(slide(Down));
    expect_row(2, {14, 3, 6, 0});
    expect_row(3, {12, 9, 5, 13});
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
}

TEST_F(BoardTest, RightSlidesTheTileLeftOfTheBlankRight) {
    ASSERT_TRUE(slide(Right));
    expect_row(3, {12, 9, 0, 5});
    EXPECT_EQ(column, 2);
}

TEST_F(BoardTest, MovesThatWouldLeaveTheBoardAreRefusedAtEachEdge) {
    struct Case {
        int blank_row, blank_col, key;
        bool possible;
    };
    const Case cases[] = {
        {3, 3, Up, false}, {3, 3, Left, false}, {3, 3, Down, true}, {3, 3, Right, true},
        {0, 0, Down, false}, {0, 0, Right, false}, {0, 0, Up, true}, {0, 0, Left, true},
        {0, 3, Left, false}, {3, 0, Right, false}, {1, 2, Up, true}, {1, 2, Down, true},
        {2, 2, F1, false},   {2, 2, Esc, false},
    };
    for (const Case& c : cases) {
        reset_game();
        // The tile at the wanted place goes to the corner first, then its place becomes the blank;
        // the other order would lose the tile. When the blank is to stay at 3,3 both lines leave
        // the board as it was.
        box[3][3] = box[c.blank_row][c.blank_col];
        box[c.blank_row][c.blank_col] = 0;
        row = static_cast<std::int16_t>(c.blank_row);
        column = static_cast<std::int16_t>(c.blank_col);
        std::int16_t before[4][4];
        std::memcpy(before, box, sizeof box);
        EXPECT_EQ(move_possible(c.key), c.possible) << c.blank_row << "," << c.blank_col << " key " << c.key;
        EXPECT_EQ(slide(c.key), c.possible);
        if (!c.possible) {
            EXPECT_EQ(std::memcmp(before, box, sizeof box), 0);
        }
        // Whether the slide was made or refused, row and column must still point at the blank.
        EXPECT_EQ(box[row][column], 0);
    }
}

TEST_F(BoardTest, IsAscendingIsZeroOnlyForTheGoalBoard) {
    std::memcpy(box, truebox, sizeof box);
    // The result runs against the name: 0 means the goal is reached, 1 that it is not.
    EXPECT_EQ(is_ascending(), 0);
    box[0][0] = 2;
    box[0][1] = 1;
    EXPECT_EQ(is_ascending(), 1);
}

TEST_F(BoardTest, ResetGameLeavesTheLogAndModeAlone) {
    slide(Down);
    log_move(Down);
    mode = 1;
    hit = 7;
    reset_game();
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(save.rpcount, 1);
    EXPECT_EQ(mode, 1);
}

TEST_F(BoardTest, TheMoveCountSaturatesInsteadOfWrapping) {
    // From 32766 the first call reaches 32767, the largest 16-bit value, and the second must leave
    // it there.
    hit = INT16_MAX - 1;
    count_move();
    count_move();
    EXPECT_EQ(hit, INT16_MAX);
}

// Replays the log from the start board and returns whether every entry was
// possible and the position equals the live board.
bool log_reaches_live_board() {
    std::int16_t live[4][4];
    std::memcpy(live, box, sizeof box);
    const std::int16_t live_row = row, live_column = column;
    // Brings back the start board but keeps the log, which the replay needs.
    reset_game();
    bool ok = true;
    // The slide stands before the && so that it is made even after an earlier one was refused.
    for (int i = 0; i < save.rpcount; ++i) ok = slide(save.replay[i]) && ok;
    ok = ok && std::memcmp(live, box, sizeof box) == 0;
    std::memcpy(box, live, sizeof box);
    row = live_row;
    column = live_column;
    return ok;
}

void play(int key) {
    // A failed assertion leaves play before the move is logged, but the calling test goes on.
    ASSERT_TRUE(slide(key));
    log_move(key);
}

TEST_F(BoardTest, AFullLogDropsItsLoopsAndStillLeadsToTheLivePosition) {
    // 1500 times down and up fills the log with moves that cancel out.
    for (int i = 0; i < kMaxMoves / 2; ++i) {
        play(Down);
        play(Up);
    }
    ASSERT_EQ(save.rpcount, kMaxMoves);
    // The log is full and its moves cancel out, so this one entry is all that is needed to reach
    // the live board.
    play(Right);
    EXPECT_EQ(save.rpcount, 1);
    EXPECT_EQ(save.replay[0], Right);
    EXPECT_TRUE(log_reaches_live_board());
}

TEST_F(BoardTest, AFullLogOfALongWalkKeepsEveryMoveThatMatters) {
    // Round the 2x2 corner (a loop of 12 moves back to the start), then off.
    const int loop[] = {Down, Right, Up, Left};
    int n = 0;
    while (save.rpcount < kMaxMoves) play(loop[n++ % 4]);
    play(Right);
    play(Down);
    EXPECT_LT(save.rpcount, 30);
    EXPECT_TRUE(log_reaches_live_board());
}

TEST_F(BoardTest, ALogCountOutsideItsRangeStartsTheLogAgain) {
    // Above the 3000 the log can hold; the -3 below tries the other side. Either way the move just
    // played becomes the sole entry.
    save.rpcount = 4000;
    play(Down);
    EXPECT_EQ(save.rpcount, 1);
    save.rpcount = -3;
    play(Up);
    EXPECT_EQ(save.rpcount, 1);
}

}  // namespace
