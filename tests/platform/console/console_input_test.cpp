// Console input: line input with echo and Backspace, single keys, kbhit,
// and the pauses and tones that run on the machine's clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/video/screen_memory.h"
#include "tests/support/session.h"

namespace {

using test::Session;

// A key word has the scan code in its high byte and the character in its low byte, here 0x1A and
// 0x04.
constexpr std::uint16_t kCtrlZ = 0x2C1A;
constexpr std::uint16_t kCtrlD = 0x2004;

// The tests script keys through session.keys(), run the blocking reads inside session.run, and
// then compare results, cells, cursor and clock. Calls that cannot wait for a key, such as kbhit
// and delay, are made directly.
class ConsoleInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dots make an untouched cell differ from one that was erased to a space, and
        // attribute 0x1E shows whether an echo changed the colour.
        for (int i = 0; i < pc::kScreenBytes; i += 2) {
            pc::screen().cells[i] = '.';
            pc::screen().cells[i + 1] = 0x1E;
        }
    }
    static void at(int row, int col) {
        pc::screen().cursor.row = row;
        pc::screen().cursor.col = col;
    }
    static void expect_cursor(int row, int col) {
        EXPECT_EQ(Session::cursor().row, row);
        EXPECT_EQ(Session::cursor().col, col);
    }
    // Runs gets on a buffer of size bytes; returns whether it gave the buffer back.
    bool read_line(char* buffer, std::size_t size) {
        // This start value is neither null nor the buffer, so the check below fails if gets never
        // returned because the script ran out of keys.
        char* got = reinterpret_cast<char*>(1);
        auto out = session.run([&] { got = pc::gets(buffer, size); });
        EXPECT_FALSE(out.script_ended);
        EXPECT_TRUE(got == nullptr || got == buffer);
        return got == buffer;
    }
    Session session;
};

// ---- gets -------------------------------------------------------------

TEST_F(ConsoleInputTest, GetsEchoesTheLineAtTheCursorAndDropsTheEnter) {
    at(5, 10);
    session.keys().type_line("Hello 1");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "Hello 1");
    EXPECT_EQ(session.text(5, 10, 8), "Hello 1.");
    EXPECT_EQ(session.attr(5, 10), 0x1E);  // the echo keeps the cell's colour
    // The Enter is not stored, but it still moves the cursor to the start of the next row.
    expect_cursor(6, 0);
}

TEST_F(ConsoleInputTest, GetsOfAnEmptyLine) {
    session.keys().type_line("");
    char line[25];
    // Filling the buffer first proves that the terminator is written even when no character was
    // typed.
    std::memset(line, 'x', sizeof line);
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "");
}

TEST_F(ConsoleInputTest, BackspaceRemovesTheLastCharacterAndItsEcho) {
    at(5, 10);
    session.keys().type("abc\b\bX\r");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "aX");
    // Two Backspaces leave "a", and X lands in column 11. Column 12 holds a space where 'c' was
    // wiped, and column 13 was never written.
    EXPECT_EQ(session.text(5, 10, 4), "aX .");
}

TEST_F(ConsoleInputTest, BackspaceAtTheStartOfTheLineDoesNothing) {
    at(5, 10);
    session.keys().type("\b\bq\b\b\bw\r");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "w");
    // Columns 8 and 9 keep their dots: surplus Backspaces must not eat into a prompt to the left
    // of where the input began.
    EXPECT_EQ(session.text(5, 8, 4), "..w.");
}

TEST_F(ConsoleInputTest, BackspaceWalksBackOverAWrappedEcho) {
    // From column 78, 'a' and 'b' fill row 5 and 'c' wraps to row 6, column 0. The Backspaces must
    // therefore step back up a row. After 'z' the cursor is at column 79, so Enter brings it to
    // row 6, column 0.
    at(5, 78);
    session.keys().type("abc\b\b\bz\r");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "z");
    EXPECT_EQ(session.ch(5, 78), 'z');
    EXPECT_EQ(session.ch(5, 79), ' ');
    EXPECT_EQ(session.ch(6, 0), ' ');
    expect_cursor(6, 0);
}

TEST_F(ConsoleInputTest, A25ByteBufferTakes24CharactersAndRefusesTheRestWithoutEcho) {
    at(3, 0);
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCD";  // 30 characters
    session.keys().type_line(typed);
    // The array is larger than the 25 bytes gets is told about, and the 0x55 filler behind them
    // exposes a write past the limit. The 24 characters leave byte 24 for the terminator.
    char area[40];
    std::memset(area, 0x55, sizeof area);
    ASSERT_TRUE(read_line(area, 25));
    EXPECT_EQ(std::string(area), typed.substr(0, 24));
    for (std::size_t i = 25; i < sizeof area; ++i) EXPECT_EQ(area[i], 0x55) << i;
    EXPECT_EQ(session.text(3, 0, 25), typed.substr(0, 24) + ".");
    expect_cursor(4, 0);
}

TEST_F(ConsoleInputTest, AFullBufferTakesCharactersAgainAfterBackspace) {
    at(3, 0);
    // The 24 letters fill the buffer, so x, y and z are dropped. The Backspace then removes the
    // last stored 'n' and not the refused 'z', Z takes the free place, and Q is refused again.
    session.keys().type(std::string(24, 'n') + "xyz\bZQ\r");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_EQ(std::string(line), std::string(23, 'n') + "Z");
    EXPECT_EQ(session.text(3, 20, 5), "nnnZ.");
}

TEST_F(ConsoleInputTest, AOneByteBufferTakesNothing) {
    session.keys().type_line("abc");
    char line[1] = {'x'};
    ASSERT_TRUE(read_line(line, sizeof line));
    // The single byte is needed for the terminator. The line still ends normally at Enter and
    // gives the buffer back.
    EXPECT_EQ(line[0], '\0');
    EXPECT_EQ(session.ch(0, 0), '.');
}

struct EndCase {
    const char* name;
    std::uint16_t word;
};

// Both end keys must behave alike, so each test here runs once per key word.
class EndOfInput : public ConsoleInputTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfInput, AsTheFirstKeyOfTheLineGivesNullptrAndAnEmptyBuffer) {
    session.keys().key(GetParam().word);
    char line[25];
    std::memset(line, 'x', sizeof line);
    // No Enter follows in the script: the end key alone must finish the call, otherwise gets would
    // wait and the script would end.
    EXPECT_FALSE(read_line(line, sizeof line));
    EXPECT_EQ(line[0], '\0');
    EXPECT_EQ(session.ch(0, 0), '.');
    EXPECT_EQ(session.backend().keys_left(), 0u);
}

TEST_P(EndOfInput, LaterInTheLineIsNeitherStoredNorAnEnd) {
    // After "ab" the line has begun, so the key is skipped and reading goes on to the "c" and its
    // Enter.
    session.keys().type("ab").key(GetParam().word).type_line("c");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(session.text(0, 0, 4), "abc.");
}

INSTANTIATE_TEST_SUITE_P(Keys, EndOfInput,
                         ::testing::Values(EndCase{"CtrlZ", kCtrlZ}, EndCase{"CtrlD", kCtrlD}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleInputTest, KeysWithoutACharacterAreNotPartOfALine) {
    session.keys()
        .type("a")
        .keys({pc::key::Up, pc::key::F1, pc::key::Esc, pc::key::Tab, 0x48E0})
        .type_line("b");
    // This key sits behind the Enter. Had gets kept a scan code from one of the skipped keys,
    // getch would return that, for example 72 for Up, before the 'x'.
    session.keys().type("x");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(session.text(0, 0, 3), "ab.");
    // No scan code of those keys is left over for the next read.
    int next = -1;
    session.run([&] { next = pc::getch(); });
    EXPECT_EQ(next, 'x');
}

TEST_F(ConsoleInputTest, GetsTakesCharactersBeyondAsciiIncludingAlpha) {
    // These words have scan code 0 and a character in the low byte. 0x00E0 is thus a letter,
    // whereas 0x48E0 in the test above is a grey arrow key: the low byte alone cannot tell them
    // apart.
    session.keys().keys({0x0082, 0x00E0, 0x00E1}).type_line("x");
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "\x82\xE0\xE1x");
    EXPECT_EQ(session.ch(0, 1), 0xE0);
}

TEST_F(ConsoleInputTest, GetsWaitsForStampedKeysOnTheClock) {
    session.keys().key(0x1E61, 1'000'000).key(pc::key::Enter, 3'000'000);
    char line[25];
    ASSERT_TRUE(read_line(line, sizeof line));
    EXPECT_STREQ(line, "a");
    // Stamps are absolute times, so the two waits end at 3 seconds and do not add up to 4.
    EXPECT_EQ(session.backend().now_us(), 3'000'000);
}

// ---- getch and getche ----------------------------------------------------------

struct KeyCase {
    const char* name;
    std::uint16_t word;
    // The character itself, or 0 for a key that has none, in which case second is its scan code.
    int first;
    int second;  // -1 when the key gives one value only
};

class SingleKey : public ConsoleInputTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Reads one or two values for the key; the script holds nothing more, so
    // a second read that waited would end the script.
    std::pair<int, int> read(int (*fn)()) {
        session.keys().key(GetParam().word);
        // The -1 in b stays when no second read is made and so matches the table's -1. The -2 in a
        // matches no entry, so a read that never returned is noticed.
        int a = -2, b = -1;
        auto out = session.run([&] {
            a = fn();
            if (GetParam().second >= 0) b = fn();
        });
        EXPECT_FALSE(out.script_ended);
        return {a, b};
    }
};

TEST_P(SingleKey, GetchGivesTheCharacterOrZeroThenTheScanCodeWithoutEcho) {
    at(8, 8);
    // Comparing a copy of all the cells catches an echo anywhere on the screen, not just at the
    // cursor.
    const pc::ScreenCells before = pc::screen().cells;
    auto [a, b] = read(pc::getch);
    EXPECT_EQ(a, GetParam().first);
    EXPECT_EQ(b, GetParam().second);
    EXPECT_EQ(pc::screen().cells, before);
    expect_cursor(8, 8);
}

TEST_P(SingleKey, GetcheEchoesACharacterButNotAScanCode) {
    at(8, 8);
    auto [a, b] = read(pc::getche);
    EXPECT_EQ(a, GetParam().first);
    EXPECT_EQ(b, GetParam().second);
    const int first = GetParam().first;
    // Enter and Esc give 13 and 27, which fit neither branch, so for them only the returned values
    // are checked.
    if (first >= 0x20) {
        EXPECT_EQ(session.ch(8, 8), first);
        EXPECT_EQ(session.attr(8, 8), 0x1E);
        expect_cursor(8, 9);
    } else if (first == 0) {
        EXPECT_EQ(session.ch(8, 8), '.');
        // The scan code looks like a printable character, 59 for F1 being ';', so an echo of the
        // second read would show here or in the cell before.
        EXPECT_EQ(session.ch(8, 9), '.');
        expect_cursor(8, 8);
    }
}

// The expected pairs follow from the key word: F1 is 0x3B00, whose low byte 0 comes first and
// whose high byte 0x3B, or 59, comes second.
INSTANTIATE_TEST_SUITE_P(
    Keys, SingleKey,
    ::testing::Values(KeyCase{"a", 0x1E61, 'a', -1}, KeyCase{"Y", 0x1559, 'Y', -1},
                      KeyCase{"digit", 0x0433, '3', -1}, KeyCase{"Space", pc::key::Space, ' ', -1},
                      KeyCase{"Enter", pc::key::Enter, 13, -1}, KeyCase{"Esc", pc::key::Esc, 27, -1},
                      KeyCase{"F1", pc::key::F1, 0, 59}, KeyCase{"F5", pc::key::F5, 0, 63},
                      KeyCase{"F10", pc::key::F10, 0, 68}, KeyCase{"Up", pc::key::Up, 0, 72},
                      KeyCase{"Down", pc::key::Down, 0, 80}, KeyCase{"Left", pc::key::Left, 0, 75},
                      KeyCase{"Right", pc::key::Right, 0, 77}, KeyCase{"Del", pc::key::Del, 0, 83},
                      KeyCase{"GreyUp", 0x48E0, 0, 72},
                      // Characters beyond ASCII come with scan code 0; 0xE0 (alpha)
                      // is one of them, not the prefix of a grey key.
                      KeyCase{"Alpha", 0x00E0, 0xE0, -1}, KeyCase{"EAcute", 0x0082, 0x82, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleInputTest, GetchTakesKeysInOrder) {
    session.keys().type("ab").key(pc::key::Left).type("c");
    std::vector<int> got;
    auto out = session.run([&] {
        // The loop has no exit of its own. When getch finds the script empty, session.run ends the
        // body and sets script_ended, and the values gathered so far remain.
        for (;;) got.push_back(pc::getch());
    });
    EXPECT_TRUE(out.script_ended);
    EXPECT_EQ(got, (std::vector<int>{'a', 'b', 0, 75, 'c'}));
}

TEST_F(ConsoleInputTest, AKeyReadThroughTheBiosSupersedesAScanCodeGetchStillOwes) {
    // getch gave 0 for F1; the next key is read as a whole key word, so the
    // owed 59 must not surface later as a key nobody pressed.
    session.keys().key(pc::key::F1).type("ab");
    // Three different keys or halves could come back, and the start value -1 is none of them.
    int first = -1, word = -1, next = -1;
    session.run([&] {
        first = pc::getch();
        word = pc::bioskey(0);
        next = pc::getch();
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(word, 0x1E61);
    EXPECT_EQ(next, 'b');
}

// ---- kbhit ------------------------------------------------------------------

TEST_F(ConsoleInputTest, KbhitReportsAWaitingKeyWithoutTakingIt) {
    session.keys().type("k");
    // Asking twice shows that the first call left the key in place.
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_TRUE(pc::key_waiting());
    int got = 0;
    session.run([&] { got = pc::getch(); });
    EXPECT_EQ(got, 'k');
    EXPECT_EQ(pc::kbhit(), 0);  // nothing left, and no wait for more
}

TEST_F(ConsoleInputTest, KbhitSeesTheScanCodeAFunctionKeyStillOwes) {
    session.keys().key(pc::key::F3);
    int first = -1;
    session.run([&] { first = pc::getch(); });
    EXPECT_EQ(first, 0);
    // The key buffer is already empty here; only the second half of F3, 61, is outstanding. A
    // kbhit that looked at the buffer alone would return 0, and a loop polling it would miss the
    // scan code.
    EXPECT_EQ(pc::kbhit(), 1);
    int second = -1;
    session.run([&] { second = pc::getch(); });
    EXPECT_EQ(second, 61);
    EXPECT_EQ(pc::kbhit(), 0);
}

TEST_F(ConsoleInputTest, KbhitDoesNotAdvanceTheClockOrWaitForAStampedKey) {
    session.keys().key(0x1E61, 500'000);
    EXPECT_EQ(pc::kbhit(), 0);
    EXPECT_EQ(session.backend().now_us(), 0);
    // 500 ms brings the clock exactly to the stamp of 500,000 microseconds, and a key is due at
    // its stamp, not just after it.
    pc::delay(500);
    EXPECT_EQ(pc::kbhit(), 1);
}

TEST_F(ConsoleInputTest, KbhitShowsTheScreen) {
    // Only the increase is compared, so frames shown before this point do not matter.
    const auto frames = session.backend().frames().size();
    pc::printf("shown");
    pc::kbhit();
    ASSERT_EQ(session.backend().frames().size(), frames + 1);
    EXPECT_EQ(test::frame_text(session.backend().frames().back().cells, 0, 0, 5), "shown");
}

// ---- bioskey ----------------------------------------------------------------

TEST_F(ConsoleInputTest, BioskeyGivesWholeKeyWordsPeeksAndTheShiftState) {
    session.keys().keys({0x1E61, pc::key::F1});
    pc::keyboard_flags() = pc::kCapsLock;
    EXPECT_EQ(pc::bioskey(1), 0x1E61);  // peek
    EXPECT_EQ(pc::bioskey(1), 0x1E61);
    int a = 0, b = 0;
    session.run([&] {
        a = pc::bioskey(0);
        b = pc::bioskey(0);
    });
    EXPECT_EQ(a, 0x1E61);
    EXPECT_EQ(b, 0x3B00);
    // Peeking with no key left returns 0 at once, where service 0 would wait.
    EXPECT_EQ(pc::bioskey(1), 0);
    EXPECT_EQ(pc::bioskey(2), 0x40);
}

// ---- delay, sleep and the clock -------------------------------------------------

TEST_F(ConsoleInputTest, DelayAdvancesTheClockByExactlyThePauseAndShowsTheScreen) {
    // A first pause moves the clock off zero, so the second one is measured from a start time that
    // is not 0.
    pc::delay(30);
    const std::int64_t start = session.backend().now_us();
    EXPECT_EQ(start, 30'000);
    const auto frames = session.backend().frames().size();
    pc::printf("before");
    pc::delay(250);
    EXPECT_EQ(session.backend().now_us(), start + 250'000);
    ASSERT_EQ(session.backend().frames().size(), frames + 1);
    const pc::RecordedFrame& f = session.backend().frames().back();
    // The frame carries the time at which the pause began: the text has to be visible during the
    // wait, not after it.
    EXPECT_EQ(f.time_us, start);
    EXPECT_EQ(test::frame_text(f.cells, 0, 0, 6), "before");
    EXPECT_EQ(f.cursor.col, 6);
}

TEST_F(ConsoleInputTest, KeysStampedDuringADelayArriveInTheBuffer) {
    // With a pause of 300 ms the first two keys fall inside it and the third does not. That one
    // must stay in the script until getch waits for it, moving the clock on from 300 to 400 ms.
    session.keys().key(0x1E61, 100'000).key(0x3062, 150'000).key(0x2E63, 400'000);
    pc::delay(300);
    EXPECT_EQ(session.backend().now_us(), 300'000);  // the keys do not cut the pause short
    std::vector<std::uint16_t> buffered;
    while (auto k = pc::pop_key()) buffered.push_back(*k);
    EXPECT_EQ(buffered, (std::vector<std::uint16_t>{0x1E61, 0x3062}));
    int c = 0;
    session.run([&] { c = pc::getch(); });
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(session.backend().now_us(), 400'000);
}

TEST_F(ConsoleInputTest, SleepPausesWholeSecondsAndTimeCountsThem) {
    pc::sleep(2);
    EXPECT_EQ(session.backend().now_us(), 2'000'000);
    pc::delay(900);
    // 2.9 seconds count as 2, since the fraction is cut off and not rounded.
    EXPECT_EQ(pc::time_seconds(), 2);
    pc::delay(100);
    EXPECT_EQ(pc::time_seconds(), 3);
}

TEST_F(ConsoleInputTest, DelayOfZeroShowsTheScreenButTakesNoTime) {
    const auto frames = session.backend().frames().size();
    pc::delay(0);
    EXPECT_EQ(session.backend().now_us(), 0);
    // A program that draws and calls delay(0) still gets its picture shown, although no time
    // passes.
    EXPECT_EQ(session.backend().frames().size(), frames + 1);
}

// ---- the speaker --------------------------------------------------------------------

TEST_F(ConsoleInputTest, SoundAndNosoundRecordEachToneWithItsLength) {
    pc::delay(10);
    pc::sound(400);
    pc::delay(100);
    pc::sound(800);  // a new pitch ends the old tone
    pc::delay(50);
    pc::nosound();
    pc::nosound();  // already silent: nothing more
    pc::delay(20);
    // Each entry is one finished tone. The 400 Hz tone runs from 10 ms until the pitch changes at
    // 110 ms, and the 800 Hz tone from there until nosound at 160 ms.
    const auto& tones = session.backend().tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].hz, 400);
    EXPECT_EQ(tones[0].start_us, 10'000);
    EXPECT_EQ(tones[0].length_us, 100'000);
    EXPECT_EQ(tones[1].hz, 800);
    EXPECT_EQ(tones[1].start_us, 110'000);
    EXPECT_EQ(tones[1].length_us, 50'000);
    EXPECT_EQ(session.backend().current_tone(), 0);
}

TEST_F(ConsoleInputTest, SoundOfTheSamePitchKeepsOneTone) {
    pc::sound(440);
    pc::delay(10);
    pc::sound(440);
    pc::delay(10);
    // A pitch of 0 ends the tone just as nosound does. The repeated 440 did not start a new one,
    // so both 10 ms pauses count towards a single length of 20 ms.
    pc::sound(0);
    ASSERT_EQ(session.backend().tones().size(), 1u);
    EXPECT_EQ(session.backend().tones()[0].length_us, 20'000);
}

TEST_F(ConsoleInputTest, ExitSilencesTheSpeakerAndCarriesTheCode) {
    pc::sound(400);
    // Inside session.run, pc::exit ends only the body and hands its code to the test. The tone is
    // still on at that moment, so the silence checked below comes from the exit itself.
    auto out = session.run([] { pc::exit(3); });
    ASSERT_TRUE(out.exit_code.has_value());
    EXPECT_EQ(*out.exit_code, 3);
    EXPECT_EQ(session.backend().current_tone(), 0);
}

}  // namespace
