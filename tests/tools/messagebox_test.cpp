// The message box: its cells, its beep, and the key that dismisses it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/video/screen_memory.h"
#include "tests/support/session.h"
#include "tests/tools/screen_snapshot.h"
#include "tools/tools.h"

namespace {

// Checks messagebox by building the screen it should leave and comparing all cells, along with its
// beep on the scripted clock and the key it returns. The expected screen comes from save_game_box,
// with fixed coordinates, or from layout, which works them out from the arguments; both write
// through set_cell and set_text. They start from a copy of the screen as it was before the box, so
// that copy has to be taken before run_box paints. The grey-blue dots laid down by SetUp make a
// stray write outside the box show up.
constexpr std::uint8_t kBackgroundAttr = 0x71;
constexpr const char* kPrompt = "Press Any Key... ";

// A cell is a character byte followed by its attribute byte. Positions off the screen are dropped,
// which lets layout describe a box whose bottom edge would fall on row 25.
void set_cell(pc::ScreenCells& cells, int r, int c, std::uint8_t ch, std::uint8_t attr) {
    const int off = pc::cell_offset(r, c);
    if (off < 0 || off + 1 >= pc::kScreenBytes) return;
    cells[off] = ch;
    cells[off + 1] = attr;
}

// Stops at the terminating zero, so an empty message writes nothing.
void set_text(pc::ScreenCells& cells, int r, int c, const char* text, std::uint8_t attr) {
    for (int i = 0; text[i]; ++i) set_cell(cells, r, c + i, static_cast<std::uint8_t>(text[i]), attr);
}

// The session is a member and so is built before SetUp runs; the dots are therefore painted on the
// machine the test goes on to use. The parameterised fixtures below inherit both.
class MessageboxTest : public ::testing::Test {
protected:
    void SetUp() override { test::fill_screen('.', kBackgroundAttr); }

    // Runs the box with the game's colours; returns its result (-1 if the
    // script ran out).
    int run_box(int row, int column, const char* message, const char* heading, int symb) {
        int result = -1;
        session.run([&] {
            // Border 2, background 0, text 14, no blink: the frame comes out as 2*16+14 = 0x2E and
            // the text as 0x0E.
            result = messagebox(row, column, message, heading, symb, 2, 0, 14, 0);
        });
        return result;
    }

    // EXPECT rather than ASSERT, so one run lists all the cells that differ, with their
    // coordinates.
    void expect_screen(const pc::ScreenCells& expected, const pc::ScreenCells& actual) {
        for (int r = 0; r < pc::kRows; ++r)
            for (int c = 0; c < pc::kCols; ++c) {
                EXPECT_EQ(pc::char_at(actual, r, c), pc::char_at(expected, r, c))
                    << "character at " << r << "," << c;
                EXPECT_EQ(pc::attr_at(actual, r, c), pc::attr_at(expected, r, c))
                    << "attribute at " << r << "," << c;
            }
    }

    test::Session session;
};

// The game's exit question, cell by cell as the box's worked example lays it out.
pc::ScreenCells save_game_box(pc::ScreenCells cells) {
    // The message has 18 characters, so the right edge is at 40 + 18 + 7 = 65.
    for (int c = 40; c <= 65; ++c) {
        set_cell(cells, 10, c, ' ', 0x2E);
        set_cell(cells, 13, c, ' ', 0x2E);
    }
    for (int r = 11; r <= 12; ++r) {
        set_cell(cells, r, 40, ' ', 0x2E);
        set_cell(cells, r, 65, ' ', 0x2E);
        // The interior is black on black; the message and prompt painted next bring their own
        // attribute, 0x0E.
        for (int c = 41; c <= 64; ++c) set_cell(cells, r, c, ' ', 0x00);
    }
    set_text(cells, 11, 43, "SAVE GAME[Y/N]??? ", 0x0E);
    set_text(cells, 12, 43, kPrompt, 0x0E);
    // The heading goes over the top edge two columns in, so it has to be painted after the frame.
    set_text(cells, 10, 42, "SAVE ", 0x2E);
    return cells;
}

TEST_F(MessageboxTest, SaveGameBoxPaintsEveryCellOfTheWorkedExample) {
    const pc::ScreenCells expected = save_game_box(pc::screen().cells);
    session.keys().type("y");
    EXPECT_EQ(run_box(10, 40, "SAVE GAME[Y/N]??? ", "SAVE ", 32), 'y');
    expect_screen(expected, pc::screen().cells);

    // The spots the worked example names.
    EXPECT_EQ(session.attr(11, 41), 0x00);
    EXPECT_EQ(session.attr(11, 42), 0x00);
    EXPECT_EQ(session.text(11, 43, 18), "SAVE GAME[Y/N]??? ");
    // The message fills columns 43 to 60 and leaves four interior cells; the prompt is one
    // character shorter and leaves five.
    for (int c = 61; c <= 64; ++c) EXPECT_EQ(session.attr(11, c), 0x00) << c;
    EXPECT_EQ(session.text(12, 43, 17), kPrompt);
    for (int c = 60; c <= 64; ++c) EXPECT_EQ(session.attr(12, c), 0x00) << c;
    EXPECT_EQ(session.text(10, 42, 5), "SAVE ");
    EXPECT_EQ(session.attr(10, 47), 0x2E);
    // The cells just left of, right of and below the frame keep the background.
    EXPECT_EQ(session.attr(10, 39), kBackgroundAttr);
    EXPECT_EQ(session.attr(10, 66), kBackgroundAttr);
    EXPECT_EQ(session.attr(14, 40), kBackgroundAttr);
}

TEST_F(MessageboxTest, BeepsAt400HzFor200msAfterTheBoxIsPaintedAndBeforeTheWait) {
    pc::delay(50);  // so that the box does not start at time 0
    const std::int64_t start = session.backend().now_us();
    const auto frames_before = session.backend().frames().size();
    const pc::ScreenCells expected = save_game_box(pc::screen().cells);
    // The low byte 0x61 is 'a'. The key comes a full second after the start, so the 200 ms tone is
    // over long before it and the two times can't be confused.
    session.keys().key(0x1E61, start + 1'000'000);
    EXPECT_EQ(run_box(10, 40, "SAVE GAME[Y/N]??? ", "SAVE ", 32), 'a');

    const auto& tones = session.backend().tones();
    // ASSERT, because the lines below index the first tone.
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 400);
    EXPECT_EQ(tones[0].start_us, start);
    EXPECT_EQ(tones[0].length_us, 200'000);
    EXPECT_EQ(session.backend().current_tone(), 0);

    // The first frame shown once the tone sounds holds the whole box; the
    // wait for the key begins only when the tone is over.
    // Nothing changes on screen from then on, so that frame is the last one
    // recorded, presented once more when the wait begins.
    const auto& frames = session.backend().frames();
    ASSERT_EQ(frames.size(), frames_before + 1);
    const pc::RecordedFrame& during_tone = frames[frames_before];
    EXPECT_EQ(during_tone.time_us, start);
    expect_screen(expected, during_tone.cells);
    EXPECT_EQ(during_tone.last_presented_us, start + 200'000);
    // The clock stops at the moment the key arrives, so the box added no delay after reading it.
    EXPECT_EQ(session.backend().now_us(), start + 1'000'000);
}

TEST_F(MessageboxTest, AKeyPressedDuringTheToneDismissesTheBoxWhenTheWaitBegins) {
    session.keys().key(0x3176, 100'000);  // 'v', halfway through the beep
    EXPECT_EQ(run_box(10, 40, "SAVE GAME[Y/N]??? ", "SAVE ", 32), 'v');
    // The key waits in the queue from 100 ms on; it neither shortens the tone nor makes the wait
    // last beyond 200 ms.
    EXPECT_EQ(session.backend().now_us(), 200'000);
    ASSERT_EQ(session.backend().tones().size(), 1u);
    EXPECT_EQ(session.backend().tones()[0].length_us, 200'000);
    // The key was taken from the queue, so it can't leak into the program's next read.
    EXPECT_FALSE(pc::key_waiting());
}

// The low byte of word is the character and is what the box returns: 0x1579 gives 0x79, 'y'.
// Function and arrow keys carry no character and give 0.
struct DismissCase {
    const char* name;
    std::uint16_t word;
    int result;
};

class MessageboxDismiss : public MessageboxTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(MessageboxDismiss, ReturnsTheCharacterOfTheKeyWithoutEchoingIt) {
    // The cursor is parked outside the box, where an echoed character would change a cell or move
    // it.
    pc::screen().cursor.row = 20;
    pc::screen().cursor.col = 5;
    const pc::ScreenCells expected = save_game_box(pc::screen().cells);
    session.keys().key(GetParam().word);
    EXPECT_EQ(run_box(10, 40, "SAVE GAME[Y/N]??? ", "SAVE ", 32), GetParam().result);
    expect_screen(expected, pc::screen().cells);
    EXPECT_EQ(session.cursor().row, 20);
    EXPECT_EQ(session.cursor().col, 5);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, MessageboxDismiss,
                         ::testing::Values(DismissCase{"y", 0x1579, 'y'}, DismissCase{"Y", 0x1559, 'Y'},
                                           DismissCase{"Enter", pc::key::Enter, '\r'},
                                           DismissCase{"Esc", pc::key::Esc, 27},
                                           DismissCase{"F1", pc::key::F1, 0},
                                           DismissCase{"F10", pc::key::F10, 0},
                                           DismissCase{"Up", pc::key::Up, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageboxTest, WaitsForAKeyWithoutATimeOut) {
    // No key is scripted, so the box can end only by a time-out of its own. It is called directly
    // because run_box drops the outcome that tells the two apart.
    auto out = session.run([] { messagebox(10, 40, "NOTE ", "N ", ' ', 2, 0, 14, 0); });
    EXPECT_TRUE(out.script_ended);
}

// ---- the box's geometry for every call the game makes, and the edge cases ----

// The box as its layout table describes it, element by element in the order
// they are painted (later elements cover earlier ones).
pc::ScreenCells layout(pc::ScreenCells cells, int row, int column, const char* message,
                       const char* heading, int symb, int border, int bg, int fg, int blink) {
    const int len = static_cast<int>(std::strlen(message));
    // The frame and heading use the border colour as background, the message and prompt use bg; fg
    // and blink are common to both.
    const std::uint8_t frame_attr = make_attr(border, fg, blink);
    const std::uint8_t text_attr = make_attr(bg, fg, blink);
    // The box is len + 8 columns wide: with 25 characters at column 40 it spans 40 to 72.
    for (int c = column; c <= column + len + 7; ++c) {
        set_cell(cells, row, c, static_cast<std::uint8_t>(symb), frame_attr);
        set_cell(cells, row + 3, c, static_cast<std::uint8_t>(symb), frame_attr);
    }
    for (int r = row + 1; r <= row + 2; ++r) {
        set_cell(cells, r, column, static_cast<std::uint8_t>(symb), frame_attr);
        set_cell(cells, r, column + len + 7, static_cast<std::uint8_t>(symb), frame_attr);
        for (int c = column + 1; c <= column + len + 6; ++c) set_cell(cells, r, c, ' ', make_attr(bg, bg, 0));
    }
    set_text(cells, row + 1, column + 3, message, text_attr);
    // The prompt ends at column + 19 and the right edge is at column + len + 7, so with 12
    // characters or fewer the prompt reaches the edge. It must be painted after the frame to cover
    // it as the box does.
    set_text(cells, row + 2, column + 3, kPrompt, text_attr);
    set_text(cells, row, column + 2, heading, frame_attr);
    return cells;
}

struct BoxCase {
    const char* name;
    int row, column;
    const char* message;
    const char* heading;
    int symb;
};

class MessageboxLayout : public MessageboxTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageboxLayout, PaintsFrameInteriorMessagePromptAndHeading) {
    const BoxCase& b = GetParam();
    const pc::ScreenCells expected =
        layout(pc::screen().cells, b.row, b.column, b.message, b.heading, b.symb, 2, 0, 14, 0);
    session.keys().type("x");
    EXPECT_EQ(run_box(b.row, b.column, b.message, b.heading, b.symb), 'x');
    expect_screen(expected, pc::screen().cells);
}

// Each message here has at least 18 characters, so the prompt stays clear of the right edge; the
// shorter messages are tested separately below.
INSTANTIATE_TEST_SUITE_P(
    GameCalls, MessageboxLayout,
    ::testing::Values(
        BoxCase{"OpenError", 10, 40, "ERROR IN OPENING FILE!!! ", "ERROR ", '*'},
        BoxCase{"NoRecords", 10, 40, "NO RECORDS TO DISPLAY!!! ", "ERROR ", '*'},
        BoxCase{"NoNames", 10, 30, "NO NAMES TO DISPLAY", "ERROR ", ' '},
        BoxCase{"LoadError", 10, 30, "ERROR IN LOADING GAME ", "ERROR ", ' '},
        BoxCase{"ClearError", 10, 30, "ERROR IN CLEAR GAME ", "ERROR ", ' '},
        BoxCase{"Cleared", 10, 30, "GAME CLEARED SUCCESSFULLY ", "CLEAR GAME ", ' '},
        BoxCase{"SaveQuestion", 10, 40, "SAVE GAME[Y/N]??? ", "SAVE ", ' '}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageboxTest, AsteriskFrameIsARingOfAsterisksThatTheHeadingCovers) {
    session.keys().type("x");
    run_box(10, 40, "ERROR IN OPENING FILE!!! ", "ERROR ", '*');
    // L = 25: the frame spans columns 40..72, the widest box the game shows.
    EXPECT_EQ(session.text(10, 40, 33), "**ERROR *************************");
    EXPECT_EQ(session.text(13, 40, 33), std::string(33, '*'));
    EXPECT_EQ(session.ch(11, 40), '*');
    EXPECT_EQ(session.ch(12, 72), '*');
    EXPECT_EQ(session.attr(12, 72), 0x2E);
    // Column 44 is inside the heading, which shares the frame's attribute.
    EXPECT_EQ(session.attr(10, 44), 0x2E);
    EXPECT_EQ(session.ch(10, 73), '.');
}

TEST_F(MessageboxTest, TwelveCharacterMessagePutsThePromptsLastCellOnTheRightEdge) {
    session.keys().type("x");
    run_box(5, 10, "TWELVE CHARS", "H ", '*');
    // Frame columns 10..29; the prompt runs to column 29 and replaces the
    // frame's asterisk there with its own trailing space.
    EXPECT_EQ(session.ch(7, 29), ' ');
    EXPECT_EQ(session.attr(7, 29), 0x0E);
    // The message ends at column 24, so on its row the edge keeps its asterisk.
    EXPECT_EQ(session.ch(6, 29), '*');
    EXPECT_EQ(session.attr(6, 29), 0x2E);
}

TEST_F(MessageboxTest, EmptyMessageGivesAnEightColumnFrameThatThePromptOverruns) {
    const pc::ScreenCells expected = layout(pc::screen().cells, 3, 5, "", "HEAD", ' ', 2, 0, 14, 0);
    session.keys().type("x");
    run_box(3, 5, "", "HEAD", ' ');
    expect_screen(expected, pc::screen().cells);
    EXPECT_EQ(session.attr(3, 12), 0x2E);         // right edge of the frame, column + 7
    EXPECT_EQ(session.attr(4, 12), 0x2E);
    EXPECT_EQ(session.text(5, 8, 17), kPrompt);   // runs to column + 19
    EXPECT_EQ(session.attr(5, 24), 0x0E);
    // One cell beyond the frame on the message row is untouched; only the prompt's row spills
    // over.
    EXPECT_EQ(session.ch(4, 13), '.');
}

TEST_F(MessageboxTest, ABoxRunningPastTheLastRowLosesOnlyItsBottomEdge) {
    // Rows 22..25: the bottom edge would be row 25, outside the screen.
    const pc::ScreenCells expected = layout(pc::screen().cells, 22, 10, "HI", "T", ' ', 2, 0, 14, 0);
    session.keys().type("x");
    // Losing an edge doesn't stop the box from waiting for its key and returning it.
    EXPECT_EQ(run_box(22, 10, "HI", "T", ' '), 'x');
    expect_screen(expected, pc::screen().cells);
    EXPECT_EQ(session.attr(24, 10), 0x2E);
    EXPECT_EQ(session.text(23, 13, 2), "HI");
    // The prompt lands on the last row, and with a two-character message it also runs past the
    // right edge at column 19.
    EXPECT_EQ(session.text(24, 13, 17), kPrompt);
}

}  // namespace
