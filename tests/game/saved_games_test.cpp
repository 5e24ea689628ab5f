// The saved-game store in whole sessions: F4 stores, F3 lists and loads,
// F5 lists and deletes; savegame.dat checked byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/records/save_game_codec.h"
#include "game/saved_games.h"
#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "tests/game/game_files_session.h"
#include "tests/platform/runtime/step_faults.h"

namespace {

using records::kSaveGameSize;
using pc::sys::Step;
using test::Bytes;
namespace key = pc::key;

// Drives the store through key scripts and checks three things: what the screen showed, the game's
// globals, and the exact bytes of the file. Tests put records on disk from fixtures or
// saved_game_bytes(), queue a function key, a name and the keys that dismiss notices, then call
// run_game(). Each notice takes a key, so the number of Space presses is part of what is tested.
// Failures are injected with a StepFault made after the file is written and before the session
// runs.
constexpr const char* kFile = "savegame.dat";
const std::string kReplayPrompt = "Press Any Key[Don't Press Aroow Keys]...";

// The fixture's records: "first" (Down, Right) and "Second" (Right), then
// a piece of 10 bytes.
Bytes fixture_file() { return test::fixture("savegame_two.hex"); }
// index may be 0 or 1; behind the second record there are just 10 bytes, and a slice from there
// would run past the end.
Bytes fixture_record(int index) {
    const Bytes file = fixture_file();
    return Bytes(file.begin() + index * kSaveGameSize, file.begin() + (index + 1) * kSaveGameSize);
}

// Needs (index + 1) * kSaveGameSize bytes in `file`; nothing here checks that.
struct save_game decoded(const Bytes& file, std::size_t index) {
    return records::decode_save_game(records::ConstSaveGameBytes(file.data() + index * kSaveGameSize, kSaveGameSize));
}

// Down takes row from 3 to 2 and Right takes column from 3 to 2, so either move alone makes this
// false.
bool board_is_start() { return std::memcmp(box, cbox, sizeof box) == 0 && row == 3 && column == 3; }

class SavedGamesTest : public test::GameFilesTest {};

TEST_F(SavedGamesTest, F4StoresTheLiveGameByteForByte) {
    session.keys().keys({key::Down, key::Right, key::F4});
    session.keys().type_line("first");
    session.run_game();
    // The same name and the same two moves as the fixture's first record, so the whole file must
    // equal it, including the bytes that the name and the moves don't use.
    EXPECT_EQ(test::read_file(kFile), fixture_record(0));
    EXPECT_STREQ(save.name, "first");
    EXPECT_EQ(save.rpcount, 2) << "the log goes on after a store";
    EXPECT_TRUE(showed(19, 0, "Enter a Name to this game\x10 ") || showed_line("Enter a Name to this game"));
}

// A name is no key: a second store under it appends and replaces nothing. No move lies between the
// two, so both records hold the single Down.
TEST_F(SavedGamesTest, StoringTheSameGameTwiceUnderOneNameStoresTwoRecords) {
    session.keys().keys({key::Down, key::F4});
    session.keys().type_line("twice");
    session.keys().key(key::F4);
    session.keys().type_line("twice");
    session.run_game();
    const Bytes one = test::saved_game_bytes("twice", {80});
    // The records must be equal to the byte, so the first store may not change the log that the
    // second one writes.
    EXPECT_EQ(test::read_file(kFile), test::join({one, one}));
}

TEST_F(SavedGamesTest, F3ListsTheNamesThenReplaysTheGameAndPlayGoesOnFromIt) {
    test::write_file(kFile, fixture_file());
    session.keys().key(key::F3);
    session.keys().type_line("first");
    session.keys().keys({key::Space, key::Space});  // one key press per logged move
    session.keys().type("y");
    session.keys().key(key::Up);  // the player's own next move
    session.run_game();

    EXPECT_TRUE(showed_line("first"));
    EXPECT_TRUE(showed_line("Second"));
    EXPECT_FALSE(showed_line("third")) << "a piece shorter than a record is no record";
    EXPECT_TRUE(showed(16, 10, kReplayPrompt));
    EXPECT_STREQ(save.name, "first");
    // Two replayed moves and the player's Up: the count goes on from the loaded game. Down, Right,
    // Up lead from (3, 3) over (2, 3) and (2, 2) to (3, 2).
    EXPECT_EQ(hit, 3);
    ASSERT_EQ(save.rpcount, 3);
    EXPECT_EQ(save.replay[0], 80);
    EXPECT_EQ(save.replay[1], 77);
    EXPECT_EQ(save.replay[2], 72);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    // Even the 10 bytes behind the records stay; it takes a delete or a store to drop them.
    EXPECT_EQ(test::read_file(kFile), fixture_file()) << "loading changes no file";
}

TEST_F(SavedGamesTest, DecliningTheLoadedGameGoesBackToTheStartBoardWithAnEmptyLog) {
    test::write_file(kFile, fixture_file());
    // The Down is made before loading, so declining does not return to that game: its move is lost
    // along with the loaded ones.
    session.keys().keys({key::Down, key::F3});
    session.keys().type_line("first");
    session.keys().keys({key::Space, key::Space});
    session.keys().type("n");
    session.run_game();
    EXPECT_TRUE(board_is_start());
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(save.rpcount, 0);
}

TEST_F(SavedGamesTest, TheListingScrollsEveryNameThroughInFileOrderAndLeavesTheLastOnTheScreen) {
    std::vector<std::string> names, shown;
    std::vector<Bytes> records;
    for (int i = 0; i < 60; ++i) {
        names.push_back("game" + std::to_string(i));
        shown.push_back(names.back());
    }
    // Five control characters, each shown as one question mark. Written out raw, the line feed
    // alone would split the name over two rows and break the count of rows below.
    names[50] = "tab\there\nline\rcr\bbs\abel";  // from a file made elsewhere
    shown[50] = "tab?here?line?cr?bs?bel";
    names[59] = std::string(24, 'z');  // the longest name
    shown[59] = names[59];
    for (const std::string& name : names) records.push_back(test::saved_game_bytes(name, {80}));
    test::write_file(kFile, test::join(records));
    pc::textattr(0x07);
    pc::clrscr();
    // Called directly, without a session, so the screen stays just as the listing left it.
    EXPECT_EQ(list_game(), 1);
    // Each name on a line of its own, the last 25 on the screen, the cursor after the last.
    for (int r = 0; r < pc::kRows; ++r) {
        // With 60 names and 25 rows, row 0 holds shown[35] and row 24 holds shown[59]; the name
        // with the control characters falls on row 15.
        const std::string& name = shown[shown.size() - pc::kRows + static_cast<std::size_t>(r)];
        // Padding to 80 columns also proves that nothing is left behind a short name from the
        // longer ones that scrolled through.
        EXPECT_EQ(test::Session::row_text(r), name + std::string(80 - name.size(), ' ')) << r;
    }
    EXPECT_EQ(test::Session::cursor().row, 24);
    // The last name is 24 characters long and no line feed follows it, so the cursor stays in its
    // row and the names do not scroll once more.
    EXPECT_EQ(test::Session::cursor().col, 24);
    EXPECT_EQ(test::read_file(kFile), test::join(records)) << "listing changes no file";
}

class NoSavedGamesTest : public test::GameFilesTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(NoSavedGamesTest, NoFileMeansTwoNoticesAndNoQuestion) {
    // If a name were asked for, these keys would go into it, so the script fits just the two
    // notices.
    session.keys().keys({GetParam(), key::Space, key::Space});  // each notice waits for a key
    session.run_game();
    // first_frame_with() gives the index of a frame, negative when there is none, so comparing two
    // indexes checks the order in which the notices came.
    const int first = first_frame_with(11, 43, "ERROR IN OPENING FILE!!! ");
    const int second = first_frame_with(11, 33, "NO NAMES TO DISPLAY");
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_FALSE(showed_line("Enter Game name to load"));
    EXPECT_FALSE(showed_line("Enter a Game Name to Delete"));
    EXPECT_TRUE(test::directory_entries().empty()) << "nothing is created";
}

// Both keys list the names before they ask for one, so a missing file must stop them in the same
// way.
INSTANTIATE_TEST_SUITE_P(LoadAndDelete, NoSavedGamesTest, ::testing::Values(key::F3, key::F5));

TEST_F(SavedGamesTest, AnEmptyFileHasNoRecordsToDisplay) {
    test::write_file(kFile, {});
    session.keys().keys({key::F3, key::Space, key::Space});
    session.run_game();
    // The box's corner is at (10, 40) and its text at (11, 43), one row down and three columns to
    // the right; the other boxes here keep the same offset.
    EXPECT_TRUE(box_shown(10, 40, "NO RECORDS TO DISPLAY!!! "));
    EXPECT_TRUE(showed(10, 40, "**ERROR **")) << "framed with asterisks, the heading over them";
    EXPECT_GT(first_frame_with(11, 33, "NO NAMES TO DISPLAY"), first_frame_with(11, 43, "NO RECORDS TO DISPLAY!!! "));
}

TEST_F(SavedGamesTest, LoadingANameNotStoredLeavesTheGameInProgressAlone) {
    test::write_file(kFile, fixture_file());
    session.keys().keys({key::Down, key::F3});
    session.keys().type_line("FIRST");  // names differ in letter case
    session.run_game();
    EXPECT_TRUE(box_shown(10, 30, "ERROR IN LOADING GAME "));
    EXPECT_EQ(hit, 1);
    ASSERT_EQ(save.rpcount, 1);
    // The log still holds the player's own Down, so the failed load touched neither the moves nor
    // the board.
    EXPECT_EQ(save.replay[0], 80);
    EXPECT_EQ(row, 2);
    // The name that was typed must not stay behind in the live game either.
    EXPECT_EQ(save.name[0], '\0');
}

TEST_F(SavedGamesTest, F5DeletesTheRecordsOfTheNameAndKeepsTheOthersByteForByte) {
    test::write_file(kFile, fixture_file());
    session.keys().keys({key::Down, key::F5});
    session.keys().type_line("first");
    session.run_game();
    EXPECT_TRUE(box_shown(10, 30, "GAME CLEARED SUCCESSFULLY "));
    EXPECT_TRUE(showed(10, 32, "CLEAR GAME "));
    // The second record alone: the matching one is gone, and so is the short piece.
    EXPECT_EQ(test::read_file(kFile), fixture_record(1));
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile});
    EXPECT_EQ(hit, 1) << "the game in progress goes on";
    EXPECT_EQ(save.rpcount, 1);
}

TEST_F(SavedGamesTest, DeletingANameNotStoredReportsAnErrorAndDropsOnlyTheShortPiece) {
    test::write_file(kFile, fixture_file());
    session.keys().key(key::F5);
    session.keys().type_line("second");
    session.run_game();
    EXPECT_TRUE(box_shown(10, 30, "ERROR IN CLEAR GAME "));
    // The rewrite runs even though no record matches "second", as case counts. It keeps both
    // records and loses the last 10 bytes.
    EXPECT_EQ(test::read_file(kFile), test::join({fixture_record(0), fixture_record(1)}));
}

TEST_F(SavedGamesTest, TwoRecordsOfOneName_LoadTakesTheFirstAndDeleteRemovesBoth) {
    const Bytes a1 = test::saved_game_bytes("A", {80});
    const Bytes b = test::saved_game_bytes("B", {77});
    const Bytes a2 = test::saved_game_bytes("A", {80, 77});
    test::write_file(kFile, test::join({a1, b, a2}));
    session.keys().key(key::F3);
    session.keys().type_line("A");
    // One key is enough for the first "A", which has one move. The other "A" has two, and its
    // second prompt would swallow the "y".
    session.keys().key(key::Space);
    session.keys().type("y");
    session.keys().key(key::F5);
    session.keys().type_line("A");
    session.run_game();
    EXPECT_EQ(hit, 1) << "the first record in file order, of one move";
    EXPECT_EQ(save.rpcount, 1);
    EXPECT_TRUE(box_shown(10, 30, "GAME CLEARED SUCCESSFULLY "));
    // Loading stops at the first match, but deleting goes through the whole file and takes both.
    EXPECT_EQ(test::read_file(kFile), b);
}

TEST_F(SavedGamesTest, AnEmptyNameIsStoredListedAndLoaded) {
    // Enter alone gives the empty name, first for the store and then for the load; the Space plays
    // the one logged move.
    session.keys().keys({key::Down, key::F4, key::Enter, key::F2, key::F3, key::Enter, key::Space});
    session.keys().type("y");
    session.run_game();
    EXPECT_EQ(test::read_file(kFile), test::saved_game_bytes("", {80}));
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(row, 2);
}

TEST_F(SavedGamesTest, DeletingTheOnlyRecordLeavesAnEmptyFile) {
    test::write_file(kFile, fixture_record(0));
    session.keys().key(key::F5);
    session.keys().type_line("first");
    // Space dismisses the success box; F3 then brings two notices, with a key for each.
    session.keys().keys({key::Space, key::F3, key::Space, key::Space});
    session.run_game();
    EXPECT_TRUE(test::file_exists(kFile));
    EXPECT_TRUE(test::read_file(kFile).empty());
    // This notice, not the one about opening, shows that the file is still there with no record in
    // it.
    EXPECT_TRUE(box_shown(10, 40, "NO RECORDS TO DISPLAY!!! "));
}

// --- Failures: told to the player, files left whole, the game goes on ---

TEST_F(SavedGamesTest, AStoreThatCannotBeWrittenIsToldAndLeavesTheFileWhole) {
    test::write_file(kFile, fixture_record(0));
    // Armed after the file is made, so the first write counted is the store's.
    test::StepFault disk_full(Step::write, 1, ENOSPC);
    session.keys().keys({key::Down, key::F4});
    session.keys().type_line("full");
    // Space dismisses the error box, and the Down after it shows that the game still takes moves:
    // hit becomes 2.
    session.keys().keys({key::Space, key::Down});
    session.run_game();
    EXPECT_TRUE(box_shown(10, 40, "ERROR IN SAVING GAME!!! "));
    EXPECT_EQ(test::read_file(kFile), fixture_record(0));
    EXPECT_EQ(hit, 2) << "play goes on";
}

TEST_F(SavedGamesTest, ADeleteWhoseRenameFailsIsToldAndLeavesTheOldFile) {
    test::write_file(kFile, fixture_file());
    test::StepFault refused(Step::rename, 1, EXDEV);
    session.keys().key(key::F5);
    session.keys().type_line("first");
    session.keys().keys({key::Space, key::Space});
    session.run_game();
    // Two notices for one failure, the cause first and the failed delete second, hence the two
    // Space keys in the script.
    const int written = first_frame_with(11, 43, "ERROR IN WRITING FILE!!! ");
    EXPECT_GE(written, 0);
    EXPECT_GT(first_frame_with(11, 33, "ERROR IN CLEAR GAME "), written);
    EXPECT_EQ(test::read_file(kFile), fixture_file());
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile});
}

TEST_F(SavedGamesTest, AnUnreadableFileIsToldWhenListing) {
    test::write_file(kFile, fixture_file());
    test::StepFault unreadable(Step::read, 1, EIO);
    session.keys().keys({key::F3, key::Space, key::Space});
    session.run_game();
    EXPECT_GT(first_frame_with(11, 33, "NO NAMES TO DISPLAY"), first_frame_with(11, 43, "ERROR IN READING FILE!!! "));
    // Needed beside the comparison above, which would also hold if the reading error had never
    // been shown and its index were negative.
    EXPECT_GE(first_frame_with(11, 43, "ERROR IN READING FILE!!! "), 0);
}

// --- Records from elsewhere ---

TEST_F(SavedGamesTest, AHostileRecordReplaysOnlyTheMovesTheBoardCanMake) {
    test::write_file(kFile, test::fixture("savegame_hostile.hex"));
    session.keys().key(key::F3);
    // All 25 bytes of the field are filled, so the name is cut to 24 characters, both for display
    // and for the match with what is typed.
    session.keys().type_line(std::string(24, 'A'));  // the name field holds 25 without a terminator
    // One key per entry, also for those that make no move. Four moves are made and three entries
    // are passed over: the Up, the fourth Down and the 99.
    for (int i = 0; i < 7; ++i) session.keys().key(key::Space);
    session.keys().key(key::Esc);  // the count says 32767: stop after the seven entries that matter
    session.keys().type("y");
    session.keys().key(key::F4);
    session.keys().type_line("clean");
    session.run_game();

    EXPECT_TRUE(showed_line(std::string(24, 'A')));
    // From row 3 three Downs reach row 0, where a fourth has no room, and Right takes column from
    // 3 to 2.
    EXPECT_EQ(hit, 4) << "Up and the fourth Down would leave the board; 99 is no key";
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 2);
    // Entries passed over are not logged either, so a later store writes just the moves that were
    // made.
    ASSERT_EQ(save.rpcount, 4);
    EXPECT_EQ(std::vector<int>(save.replay, save.replay + 4), (std::vector<int>{80, 80, 80, 77}));
    // The file already holds two records, so the new one is at index 2.
    const struct save_game stored = decoded(test::read_file(kFile), 2);
    EXPECT_STREQ(stored.name, "clean");
    EXPECT_EQ(stored.rpcount, 4);
    EXPECT_EQ(std::vector<int>(stored.replay, stored.replay + 4), (std::vector<int>{80, 80, 80, 77}));
}

TEST_F(SavedGamesTest, ANegativeMoveCountReplaysNothing) {
    test::write_file(kFile, test::fixture("savegame_hostile.hex"));
    session.keys().key(key::F3);
    session.keys().type_line("neg");
    // Follows the name directly: a negative count must bring no prompt, which would otherwise take
    // this key.
    session.keys().type("y");
    session.run_game();
    EXPECT_FALSE(showed(16, 10, kReplayPrompt));
    EXPECT_TRUE(showed_line("DO YOU WISH TO CONTINUE THIS GAME[Y/N]???") ||
                screen_holds("DO YOU WISH TO CONTINUE THIS GAME[Y/N]???"));
    EXPECT_TRUE(board_is_start());
    EXPECT_EQ(save.rpcount, 0);
}

}  // namespace
