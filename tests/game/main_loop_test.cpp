// Whole sessions of the key loop on the scripted backend.
#include <gtest/gtest.h>

#include <cstring>

#include "game/board.h"
#include "platform/keyboard/key_codes.h"
#include "tests/support/session.h"
#include "tests/support/start_screen.h"
#include "tests/support/temp_dir.h"

namespace {

using test::Session;
namespace key = pc::key;

// The attribute that shows_board() expects in the top left corner. It tells the board from a
// cleared screen, whose cells have 0x07.
constexpr std::uint8_t kFrame = 0x2E;

// Each test queues its keys first, then runs the game over them, and afterwards checks the game's
// globals (hit, save, box, row, column) together with the screen and the recorded frames.
class MainLoopTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Session session;
    void SetUp() override { test::pass_start_screen(session.keys()); }

    // Compares the live board byte for byte with cbox, the layout a new game starts from, so both
    // arrays must keep the same size and element type.
    static bool board_is_start() { return std::memcmp(box, cbox, sizeof box) == 0; }
    static bool shows_board() {
        return Session::text(4, 29, 18) == "CURRENT CONDITION " && Session::attr(0, 0) == kFrame;
    }
    static bool plain_screen() {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                if (Session::ch(r, c) != ' ' || Session::attr(r, c) != 0x07) return false;
        return true;
    }
};

TEST_F(MainLoopTest, FirstBoardWithThePromptAndAHiddenCursor) {
    auto out = session.run_game();
    EXPECT_TRUE(out.script_ended);
    EXPECT_TRUE(shows_board());
    EXPECT_EQ(Session::text(19, 28, 19), "PRESS THE ARROW KEY");
    // The 19 characters of the prompt start at column 28 and end at 46. Column 47 behind them is
    // where the cursor rests and where a refused key puts its marker.
    EXPECT_EQ(Session::text(19, 47, 1), " ");
    EXPECT_EQ(Session::cursor().shape, pc::CursorShape::Hidden);
    EXPECT_EQ(Session::cursor().row, 19);
    EXPECT_EQ(Session::cursor().col, 47);
}

TEST_F(MainLoopTest, AcceptedMovesCountLogAndRedraw) {
    session.keys().keys({key::Down, key::Right, key::Up});
    session.run_game();
    EXPECT_EQ(hit, 3);
    ASSERT_EQ(save.rpcount, 3);
    // The log holds the scan codes of the arrows: 80 for Down, 77 for Right, 72 for Up.
    EXPECT_EQ(save.replay[0], 80);
    EXPECT_EQ(save.replay[1], 77);
    EXPECT_EQ(save.replay[2], 72);
    // The blank starts at row 3, column 3. An arrow names the way a tile slides, so the blank goes
    // the other way: Down takes it to (2,3), Right to (2,2) and Up to (3,2).
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(Session::text(0, 0, 2), "3 ");
    // Board cell (2,2) is drawn at screen row 11, column 40; its right neighbour is 8 columns
    // further on, and the cell below it, now the blank, 2 rows down.
    EXPECT_EQ(Session::text(11, 40, 2), "5 ") << "the 13 slid down, the 6 right, the 5 up";
    EXPECT_EQ(Session::text(11, 48, 2), "6 ");
    EXPECT_EQ(Session::text(13, 40, 2), "  ");
}

TEST_F(MainLoopTest, RefusedKeysShowTheRedMarkerFor300msAndChangeNothing) {
    // With the blank in the bottom right corner there is no tile below it to slide up and none to
    // its right to slide left, so these two arrows are refused like the keys that mean nothing.
    const std::uint16_t refused[] = {key::Up,  key::Left, 0x1E61 /* a */, 0x0231 /* 1 */,
                                     key::Enter, key::Space, key::Tab, key::Backspace,
                                     key::F6, key::F10, key::Home, key::Del};
    for (auto k : refused) {
        session.keys().key(k);
    }
    session.run_game();
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(save.rpcount, 0);
    EXPECT_TRUE(board_is_start());
    // Each refusal: a frame with the marker, 300 ms later the board again.
    const auto& frames = session.backend().frames();
    int markers = 0;
    // The loop stops one frame early because each marker frame is compared with the one that
    // follows it.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const auto& f = frames[i];
        if (pc::char_at(f.cells, 19, 47) != 'X') continue;
        ++markers;
        EXPECT_EQ(pc::attr_at(f.cells, 19, 47), 0x04);
        EXPECT_EQ(frames[i + 1].time_us - f.time_us, 300000);
        EXPECT_EQ(pc::char_at(frames[i + 1].cells, 19, 47), ' ');
    }
    EXPECT_EQ(markers, static_cast<int>(std::size(refused)));
    // The backend's clock is the sum of the waits: 12 refused keys at 300,000 microseconds make
    // 3,600,000, plus the start screen. A delay anywhere else would show here.
    EXPECT_EQ(session.backend().now_us(), 300000 * static_cast<std::int64_t>(std::size(refused)) +
                                               test::kStartScreenMicroseconds);
}

TEST_F(MainLoopTest, HelpTextThenTheBoardAgain) {
    session.keys().key(key::F1).key(key::Space);
    session.run_game();
    // Points into the backend's recorded frames, so it is good only until the session records
    // more. If several frames match, the last one is kept.
    const pc::RecordedFrame* help = nullptr;
    for (const auto& f : session.backend().frames())
        if (test::frame_text(f.cells, 2, 8, 27) == "IT IS A SIMPLE GAME PROGRAM") help = &f;
    ASSERT_NE(help, nullptr);
    const std::string line3 = "  HELP: YOU HAVE TO DO ONLY MADE THE ABOVE TABLE IN TO";
    const std::string line4 = "ASSENDING ORDER IN ROW MAJOUR ORDERING BY PRESSING ARROW KEYS";
    EXPECT_EQ(test::frame_text(help->cells, 3, 0, static_cast<int>(line3.size())), line3);
    EXPECT_EQ(test::frame_text(help->cells, 4, 8, static_cast<int>(line4.size())), line4);
    EXPECT_EQ(test::frame_text(help->cells, 5, 0, 16), "Press Any Key...");
    EXPECT_EQ(pc::attr_at(help->cells, 0, 0), 0x07) << "the help text stands on a cleared screen";
    EXPECT_TRUE(shows_board());
    EXPECT_EQ(hit, 0);
}

TEST_F(MainLoopTest, NewGameResetsTheBoardAndStartsTheLogAgain) {
    session.keys().keys({key::Down, key::Right, key::F2});
    session.run_game();
    EXPECT_TRUE(board_is_start());
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(save.rpcount, 0);
    EXPECT_TRUE(shows_board());
    EXPECT_EQ(Session::text(0, 0, 2), "0 ");
}

TEST_F(MainLoopTest, ExitDeclinedReturnsToTheUnchangedBoard) {
    // Down and Up take turns so that each move can be made: Down lifts the blank from row 3 to row
    // 2, and Up brings it back. Two moves the same way would wander off, and the count of 4
    // depends on none being refused.
    bool down = true;
    for (std::uint16_t answer : {std::uint16_t{0x316E} /* n */, key::Enter, key::Esc, key::Up}) {
        session.keys().keys({down ? key::Down : key::Up, key::Esc, answer});
        down = !down;
    }
    auto out = session.run_game();
    EXPECT_FALSE(out.exit_code);
    EXPECT_EQ(hit, 4) << "every declined exit is followed by a move of its own";
    EXPECT_TRUE(shows_board());
}

TEST_F(MainLoopTest, ExitConfirmedWithoutStoringEndsWithCodeZeroOnAPlainScreen) {
    session.keys().key(key::Down).key(key::Esc).type("y").type("n");
    auto out = session.run_game();
    ASSERT_TRUE(out.exit_code);
    EXPECT_EQ(*out.exit_code, 0);
    EXPECT_TRUE(plain_screen());
    EXPECT_EQ(Session::cursor().shape, pc::CursorShape::Normal);
    EXPECT_FALSE(std::filesystem::exists("savegame.dat"));
    // The save question was asked in its box, with the beep.
    const auto& tones = session.backend().tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 400);
    EXPECT_EQ(tones[0].length_us, 200000);
}

TEST_F(MainLoopTest, TheExitQuestionAndTheSaveBoxAsTheyAppear) {
    // The script ends while the save question is still open, so both questions can be read from
    // the final screen.
    session.keys().key(key::Esc).type("Y");
    session.run_game();
    // The question takes 16 columns, 0 to 15, which puts the echoed answer at column 16.
    EXPECT_EQ(Session::text(1, 0, 16), "EXIT??? [Y/N] ? ");
    EXPECT_EQ(Session::text(1, 16, 1), "Y") << "the answer is echoed";
    EXPECT_EQ(Session::text(11, 43, 18), "SAVE GAME[Y/N]??? ");
    EXPECT_EQ(Session::attr(11, 43), 0x0E);
    EXPECT_EQ(Session::text(10, 42, 5), "SAVE ");
    EXPECT_EQ(Session::attr(10, 40), 0x2E);
    EXPECT_EQ(Session::attr(13, 65), 0x2E);
}

TEST_F(MainLoopTest, EveryKeyIsHandledAndTheBoardStaysWhole) {
    // Every scan code with and without a character, far more keys than a
    // log holds: the blank stays on the board and the log within its size.
    for (int round = 0; round < 14; ++round)
        for (int scan = 0; scan < 256; ++scan) {
            // These keys open questions or help that would swallow the keys queued behind them,
            // or, as F2 does, start the log again. That leaves 250 scan codes a round, and 14
            // rounds queue 7,000 arrow presses for Down and Up alone.
            if (scan == pc::scan::Esc || (scan >= pc::scan::F1 && scan <= pc::scan::F5)) continue;
            session.keys().key(static_cast<std::uint16_t>(scan << 8));
            session.keys().key(key::Down).key(key::Up);
        }
    // The checks below read only the game's globals, so a full screen need not be kept for each of
    // more than ten thousand keys.
    session.backend().record_frames(false);
    session.run_game();
    EXPECT_GE(row, 0);
    EXPECT_LE(row, 3);
    EXPECT_EQ(box[row][column], 0);
    EXPECT_GE(save.rpcount, 0);
    EXPECT_LE(save.rpcount, kMaxMoves);
    int tiles[16] = {};
    for (auto& r : box)
        for (auto v : r) ++tiles[v];
    // Each value from 0 to 15 must occur once: no tile was lost or doubled, and there is one
    // blank.
    for (int v = 0; v < 16; ++v) EXPECT_EQ(tiles[v], 1) << v;
}

}  // namespace
