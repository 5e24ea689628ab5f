// The replay of a loaded game: one key press per entry, ESC, the logged
// exit question, and the log that play goes on with.
#include <gtest/gtest.h>

#include <cstring>

#include "game/board.h"
#include "game/records/save_game_codec.h"
#include "platform/keyboard/key_codes.h"
#include "tests/game/game_files_session.h"

namespace {

using test::Bytes;
namespace key = pc::key;

// Plays whole sessions from a key script: a saved game is written to disk, F3 and its name are
// queued, then the keys for the replay, and run_game() uses them up. Keys are taken in strict
// order, so a prompt too many or too few shifts the later answers and the test fails. Results are
// read from the globals that the game changes, box, row, column, hit and save, and from the
// recorded frames. The two strings must match the screen text letter for letter.
const std::string kPrompt = "Press Any Key[Don't Press Aroow Keys]...";
const std::string kQuestion = "DO YOU WISH TO CONTINUE THIS GAME[Y/N]???";

// Compares the whole board with cbox and asks for row 3 and column 3. One Down is enough to fail
// it, as it takes row to 2.
bool board_is_start() { return std::memcmp(box, cbox, sizeof box) == 0 && row == 3 && column == 3; }

class ReplayTest : public test::GameFilesTest {
protected:
    // Queues keys and runs nothing yet; the file must be written before run_game() reaches F3.
    void load(const std::string& name) {
        session.keys().key(key::F3);
        session.keys().type_line(name);
    }
    int prompt_frames() const {
        int n = 0;
        // backend() can't be called on a const session, hence the cast; the frames are only read.
        // A frame counts when the full prompt stands at row 16, column 10, so recording must be
        // on.
        for (const auto& f : const_cast<test::Session&>(session).backend().frames())
            n += test::frame_text(f.cells, 16, 10, static_cast<int>(kPrompt.size())) == kPrompt ? 1 : 0;
        return n;
    }
};

TEST_F(ReplayTest, AnEmptyLogShowsNoPromptAndAsksAtOnce) {
    test::write_file("savegame.dat", test::saved_game_bytes("empty", {}));
    load("empty");
    // No key is queued for a prompt: if one appeared, it would take this "y" and the question
    // would get no answer.
    session.keys().type("y");
    session.run_game();
    EXPECT_EQ(prompt_frames(), 0);
    EXPECT_TRUE(showed_anywhere(kQuestion));
    EXPECT_TRUE(board_is_start());
}

// Down (80), Right (77) and Up (72) take row 3, column 3 to (2, 3), (2, 2) and (3, 2). The keys
// pressed at the prompts are arrows too, but hit stays at 3, so they make no moves of their own.
TEST_F(ReplayTest, EachEntryWaitsForAKeyAtRow16Column10) {
    test::write_file("savegame.dat", test::saved_game_bytes("three", {80, 77, 72}));
    load("three");
    session.keys().keys({key::Up, key::Left, key::F5});  // any key, arrows included
    session.keys().type("Y");
    session.run_game();
    EXPECT_EQ(prompt_frames(), 3);
    EXPECT_EQ(hit, 3);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(save.rpcount, 3);
}

TEST_F(ReplayTest, EscAtTheFirstPromptKeepsTheStartBoardAndAnEmptyLog) {
    test::write_file("savegame.dat", test::saved_game_bytes("two", {80, 77}));
    load("two");
    session.keys().key(key::Esc);
    session.keys().type("y");
    // Pressed after the replay, so it is a live move. It becomes entry 0 of the log: neither
    // loaded entry was kept.
    session.keys().key(key::Right);
    session.run_game();
    EXPECT_EQ(hit, 1) << "only the player's own move";
    ASSERT_EQ(save.rpcount, 1);
    EXPECT_EQ(save.replay[0], 77);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
}

TEST_F(ReplayTest, AGameStoppedByEscAndGoneOnWithStoresOnlyTheMovesMade) {
    test::write_file("savegame.dat", test::saved_game_bytes("first", {80, 77, 72, 75}));
    load("first");
    // Two keys let 80 and 77 run, and ESC at the third prompt drops 72 and 75. With the live Down
    // the log becomes 80, 77, 80.
    session.keys().keys({key::Space, key::Space, key::Esc});
    session.keys().type("y");
    session.keys().key(key::Down);
    session.keys().key(key::F4);
    session.keys().type_line("cut");
    session.run_game();
    const Bytes file = test::read_file("savegame.dat");
    // The store appends: the loaded record stays first, and the new one starts at offset
    // kSaveGameSize.
    ASSERT_EQ(file.size(), 2 * records::kSaveGameSize);
    const save_game stored =
        records::decode_save_game(records::ConstSaveGameBytes(file.data() + records::kSaveGameSize, records::kSaveGameSize));
    EXPECT_STREQ(stored.name, "cut");
    ASSERT_EQ(stored.rpcount, 3);
    EXPECT_EQ(std::vector<int>(stored.replay, stored.replay + 3), (std::vector<int>{80, 77, 80}));
}

TEST_F(ReplayTest, AnyAnswerButYIsNo) {
    // The cast gives the literal the same type as the key constants; a braced list in a range-for
    // needs one common element type.
    for (std::uint16_t answer : {key::Enter, std::uint16_t(0x316E) /* n */, key::Esc}) {
        test::write_file("savegame.dat", test::saved_game_bytes("one", {80}));
        load("one");
        session.keys().key(key::Space);
        session.keys().key(answer);
        session.run_game();
        EXPECT_TRUE(board_is_start()) << answer;
        EXPECT_EQ(hit, 0);
        EXPECT_EQ(save.rpcount, 0);
        // Queued behind the finished run, so it stands before the F3 of the next round's load().
        session.keys().key(key::Space);  // the next run's start screen
    }
}

// A logged ESC (1) waits at the prompt like a move: the second Space passes it, and "n" then
// answers its exit question. The third Space plays 77. Two of the three entries count as moves, so
// the new log is 80, 77.
TEST_F(ReplayTest, ALoggedEscAsksToExitAndGoesOnWithoutARedrawOnNo) {
    test::write_file("savegame.dat", test::saved_game_bytes("esc", {80, 1, 77}));
    load("esc");
    session.keys().keys({key::Space, key::Space});
    session.keys().type("n");
    session.keys().key(key::Space);
    session.keys().type("y");
    session.run_game();
    EXPECT_TRUE(showed_line("EXIT??? [Y/N] ? n"));
    EXPECT_EQ(hit, 2);
    ASSERT_EQ(save.rpcount, 2);
    EXPECT_EQ(save.replay[1], 77) << "the logged ESC is no move";
}

TEST_F(ReplayTest, ALoggedEscAnsweredYesEndsTheProgram) {
    test::write_file("savegame.dat", test::saved_game_bytes("esc", {80, 1, 77}));
    load("esc");
    session.keys().keys({key::Space, key::Space});
    session.keys().type("Y");
    const auto out = session.run_game();
    // No key is queued for the third entry: after "Y" the program ends before 77 is replayed.
    ASSERT_TRUE(out.exit_code.has_value());
    EXPECT_EQ(*out.exit_code, 0);
    EXPECT_EQ(test::Session::attr(0, 0), 0x07) << "the plain screen is back";
}

TEST_F(ReplayTest, AFullLogOf3000MovesReplaysWhole) {
    std::vector<int> moves;
    // Down and Up undo each other, so the 1500 pairs end on the start board while hit still counts
    // 3000.
    for (int i = 0; i < 1500; ++i) {
        moves.push_back(80);
        moves.push_back(72);
    }
    test::write_file("savegame.dat", test::saved_game_bytes("long", moves));
    // Nothing here looks at frames, so the screens of 3000 prompts aren't kept.
    session.backend().record_frames(false);
    load("long");
    for (int i = 0; i < 3000; ++i) session.keys().key(key::Space);
    session.keys().type("y");
    session.run_game();
    EXPECT_EQ(hit, 3000);
    EXPECT_EQ(save.rpcount, 3000);
    EXPECT_TRUE(board_is_start());
}

}  // namespace
