// Key input through the BIOS: scan codes, key words in parts, Caps Lock.
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

// Feeds scripted keys to the key-reading functions and checks what each makes of the 16-bit key
// word, which holds the scan code in its high byte and the character in its low byte. A test
// queues its keys on the session, calls the function inside session.run, then compares what came
// back. getkey0 gives the scan code as 0 to 255, while getkey fills three integers and gives the
// scan code as a signed byte. The Caps Lock tests need no keys and work on the shift-state byte
// directly.
struct ScanCase {
    const char* name;
    std::uint16_t word;
    int scan;
};

class Getkey0Scan : public ::testing::TestWithParam<ScanCase> {
protected:
    test::Session session;
};

// The expected scan is the word's high byte: 0x4838 gives 0x48 = 72, and the character '8' in the
// low byte is dropped. The key must also have left the buffer afterwards.
TEST_P(Getkey0Scan, ReturnsTheScanCodeOnly) {
    session.keys().key(GetParam().word);
    int got = -1;
    EXPECT_FALSE(session.run([&] { got = getkey0(); }).script_ended);
    EXPECT_EQ(got, GetParam().scan) << GetParam().name;
    EXPECT_FALSE(pc::key_waiting());
}

// GoogleTest builds each test's name from the case name, so these must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Keys, Getkey0Scan,
    ::testing::Values(ScanCase{"Esc", pc::key::Esc, 1}, ScanCase{"F1", pc::key::F1, 59},
                      ScanCase{"F2", pc::key::F2, 60}, ScanCase{"F3", pc::key::F3, 61},
                      ScanCase{"F4", pc::key::F4, 62}, ScanCase{"F5", pc::key::F5, 63},
                      ScanCase{"Up", pc::key::Up, 72}, ScanCase{"Left", pc::key::Left, 75},
                      ScanCase{"Right", pc::key::Right, 77}, ScanCase{"Down", pc::key::Down, 80},
                      // Keypad 8 with Num Lock on gives the character '8' on the Up scan code.
                      ScanCase{"Keypad8NumLock", 0x4838, 72},
                      ScanCase{"Keypad8", 0x4800, 72}, ScanCase{"a", 0x1E61, 30},
                      ScanCase{"Enter", pc::key::Enter, 28}, ScanCase{"HighScan", 0x8500, 133}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Getkey0, TakesKeysOneAtATimeInOrder) {
    test::Session session;
    session.keys().keys({pc::key::Up, pc::key::Down, pc::key::Esc});
    int a = 0, b = 0, c = 0;
    // The fourth call finds the script empty and ends the run, which is what sets script_ended. It
    // comes after the three assignments, so their values can still be checked.
    auto out = session.run([&] {
        a = getkey0();
        b = getkey0();
        c = getkey0();
        getkey0();  // the script has no fourth key
    });
    EXPECT_EQ(a, 72);
    EXPECT_EQ(b, 80);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(out.script_ended);
}

TEST(Getkey0, WaitsForAStampedKeyAndShowsTheScreenFirst) {
    test::Session session;
    // The stamp is in microseconds, so the key arrives at five seconds. The clock must stand
    // exactly there afterwards, while the frame holding 'Q' must carry time 0, drawn before the
    // wait began.
    session.keys().key(pc::key::F2, 5'000'000);
    pc::screen().cells[0] = 'Q';
    int got = 0;
    session.run([&] { got = getkey0(); });
    EXPECT_EQ(got, 60);
    EXPECT_EQ(session.backend().now_us(), 5'000'000);
    ASSERT_FALSE(session.backend().frames().empty());
    EXPECT_EQ(session.backend().frames().front().time_us, 0);
    EXPECT_EQ(session.backend().frames().front().cells[0], 'Q');
}

// ---- getkey ---------------------------------------------------------------

constexpr int kUntouched = 12345;

struct GetkeyCase {
    const char* name;
    std::uint16_t word;
    int ascii;  // kUntouched when the integer must be left as it was
    int scan;
};

class GetkeyParts : public ::testing::TestWithParam<GetkeyCase> {
protected:
    test::Session session;
};

// The first integer receives the whole key word, not just the character: 'a' gives 0x1E61. For
// other characters getkey leaves it alone.
TEST_P(GetkeyParts, StoresTheKeyWordForLettersAndDigitsAndTheSignedScanCode) {
    const GetkeyCase& c = GetParam();
    session.keys().key(c.word);
    // All three start at a value no case expects from a store, so an integer that getkey skipped
    // can be told from one it set to 0.
    int ascii = kUntouched, scan = kUntouched, mods = kUntouched, result = -1;
    session.run([&] { result = getkey(&ascii, &scan, &mods); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ascii, c.ascii) << c.name;
    EXPECT_EQ(scan, c.scan) << c.name;
    EXPECT_EQ(mods, 0);
}

// Scan codes from 128 up wrap as a signed byte: 0x85 is 133, and 133 - 256 = -123.
INSTANTIATE_TEST_SUITE_P(
    Keys, GetkeyParts,
    ::testing::Values(GetkeyCase{"a", 0x1E61, 0x1E61, 30}, GetkeyCase{"A", 0x1E41, 0x1E41, 30},
                      GetkeyCase{"z", 0x2C7A, 0x2C7A, 44}, GetkeyCase{"Z", 0x2C5A, 0x2C5A, 44},
                      GetkeyCase{"digit0", 0x0B30, 0x0B30, 11}, GetkeyCase{"digit9", 0x0A39, 0x0A39, 10},
                      GetkeyCase{"F1", pc::key::F1, kUntouched, 59},
                      GetkeyCase{"Up", pc::key::Up, kUntouched, 72},
                      GetkeyCase{"Space", pc::key::Space, kUntouched, 57},
                      GetkeyCase{"Enter", pc::key::Enter, kUntouched, 28},
                      GetkeyCase{"Bang", 0x0221, kUntouched, 2},
                      GetkeyCase{"Esc", pc::key::Esc, kUntouched, 1},
                      GetkeyCase{"HighByteChar", 0x00E9, kUntouched, 0},  // not an ASCII letter
                      // A scan code of 128 or more comes out negative.
                      GetkeyCase{"Scan133", 0x8500, kUntouched, -123},
                      GetkeyCase{"ScanFF", 0xFF00, kUntouched, -1},
                      GetkeyCase{"Scan128", 0x8000, kUntouched, -128}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Getkey, ReportsTheShiftStateByte) {
    test::Session session;
    // Caps Lock 0x40, Num Lock 0x20 and left Shift 0x02 add up to 0x62, the byte both getkey and
    // bioskey(2) must report.
    pc::keyboard_flags() = pc::kCapsLock | pc::kLeftShift | pc::kNumLock;
    session.keys().key(0x1E41);
    int ascii = 0, scan = 0, mods = 0;
    session.run([&] { getkey(&ascii, &scan, &mods); });
    EXPECT_EQ(mods, 0x62);
    EXPECT_EQ(pc::bioskey(2), 0x62);
}

// Both calls write to the same integers, so the second key's values prove that the first key was
// taken out.
TEST(Getkey, RemovesTheKeyFromTheBuffer) {
    test::Session session;
    session.keys().keys({0x1E61, 0x3062});
    int ascii = 0, scan = 0, mods = 0;
    session.run([&] {
        getkey(&ascii, &scan, &mods);
        getkey(&ascii, &scan, &mods);
    });
    EXPECT_EQ(ascii, 0x3062);
    EXPECT_EQ(scan, 0x30);
}

// ---- Caps Lock ----------------------------------------------------------------

TEST(CapsLock, OnSetsBit6AndOffClearsItLeavingTheOtherBits) {
    test::Session session;
    // Num Lock 0x20 and right Shift 0x01 make 0x21; Caps Lock adds 0x40 for 0x61. Each call is
    // made twice because a toggle would pass the first check and fail the second.
    pc::keyboard_flags() = pc::kNumLock | pc::kRightShift;
    caps_on();
    EXPECT_EQ(pc::keyboard_flags(), 0x61);
    caps_on();
    EXPECT_EQ(pc::keyboard_flags(), 0x61);
    caps_off();
    EXPECT_EQ(pc::keyboard_flags(), 0x21);
    caps_off();
    EXPECT_EQ(pc::keyboard_flags(), 0x21);

    // With every bit set, only 0x40 may go: 0xFF becomes 0xBF.
    pc::keyboard_flags() = 0xFF;
    caps_off();
    EXPECT_EQ(pc::keyboard_flags(), 0xBF);
}

}  // namespace
