// The host keyboard as a PC keyboard: every key's BIOS key word alone and
// with Shift, Ctrl and Alt, the lock keys, the keypad, and the shift-state byte.
#include "platform/window/pc_keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::win::HostModifiers;
using pc::win::pc_key_word;
using pc::win::PcKeyboard;

// Keys are given by their USB usage numbers and checked at two levels. pc_key_word turns one usage
// and a set of modifiers into a key word, or 0 for none, and is run over a table and over the
// alphabet. PcKeyboard takes presses and releases and carries state from one to the next, namely
// the insert bit and the code being typed with Alt and the keypad, so those tests depend on the
// order of their calls. The small functions at the top build the modifier sets that the tests
// share.
HostModifiers none() { return {}; }
HostModifiers shift() { HostModifiers m; m.left_shift = true; return m; }
// Right Ctrl here and left Ctrl in the lambda of a keypad 7 row, so the table covers both sides.
HostModifiers ctrl() { HostModifiers m; m.right_ctrl = true; return m; }
HostModifiers alt() { HostModifiers m; m.left_alt = true; return m; }
HostModifiers caps() { HostModifiers m; m.caps_lock = true; return m; }
// Sets the right Shift where shift() sets the left. Together with Caps Lock it must bring the A
// key back to lower case, 0x1E61.
HostModifiers caps_shift() { HostModifiers m = caps(); m.right_shift = true; return m; }
HostModifiers num() { HostModifiers m; m.num_lock = true; return m; }
// Shift turns Num Lock around: keypad 8 is 0x4838 with either one alone and 0x4800 with both.
HostModifiers num_shift() { HostModifiers m = num(); m.left_shift = true; return m; }
// Holding both shows which one wins: the C key must give the Ctrl word 0x2E03, not the Alt word
// 0x2E00.
HostModifiers ctrl_alt() { HostModifiers m = ctrl(); m.left_alt = true; return m; }

struct KeyCase {
    const char* what;
    int usb;
    // Called when the row is checked. A lambda can stand in for a named function here as long as
    // it captures nothing.
    HostModifiers (*mods)();
    // Scan code in the high byte, character in the low: 0x1E61 is scan code 1Eh with 61h, 'a'. A
    // key without a character, such as F1 with 0x3B00, has a low byte of 0, and a word of 0 means
    // no key word at all.
    std::uint16_t word;
};

// Expected words: the IBM PC/AT enhanced keyboard BIOS (int 16h), with the
// grey keys' and keypad's words as the BIOS's compatible read gives them.
const KeyCase kKeys[] = {
    // Letters: lower case, Shift and Caps Lock upper case, both together lower.
    {"a", 0x04, none, 0x1E61},        {"A", 0x04, shift, 0x1E41},      {"caps a", 0x04, caps, 0x1E41},
    {"caps shift a", 0x04, caps_shift, 0x1E61}, {"ctrl a", 0x04, ctrl, 0x1E01}, {"alt a", 0x04, alt, 0x1E00},
    {"q", 0x14, none, 0x1071},        {"m", 0x10, none, 0x326D},       {"z", 0x1D, none, 0x2C7A},
    {"ctrl z", 0x1D, ctrl, 0x2C1A},   {"alt x", 0x1B, alt, 0x2D00},    {"ctrl alt c", 0x06, ctrl_alt, 0x2E03},
    // The digit row.
    {"1", 0x1E, none, 0x0231},        {"!", 0x1E, shift, 0x0221},      {"alt 1", 0x1E, alt, 0x7800},
    {"ctrl 1", 0x1E, ctrl, 0x0000},   {"@", 0x1F, shift, 0x0340},      {"ctrl 2", 0x1F, ctrl, 0x0300},
    {"^", 0x23, shift, 0x075E},       {"ctrl 6", 0x23, ctrl, 0x071E},  {"0", 0x27, none, 0x0B30},
    {")", 0x27, shift, 0x0B29},       {"alt 0", 0x27, alt, 0x8100},    {"9", 0x26, none, 0x0A39},
    // Punctuation and the ISO keys.
    {"-", 0x2D, none, 0x0C2D},        {"_", 0x2D, shift, 0x0C5F},      {"ctrl -", 0x2D, ctrl, 0x0C1F},
    {"alt -", 0x2D, alt, 0x8200},     {"=", 0x2E, none, 0x0D3D},       {"+", 0x2E, shift, 0x0D2B},
    {"alt =", 0x2E, alt, 0x8300},     {"[", 0x2F, none, 0x1A5B},       {"{", 0x2F, shift, 0x1A7B},
    {"ctrl [", 0x2F, ctrl, 0x1A1B},   {"]", 0x30, none, 0x1B5D},       {"}", 0x30, shift, 0x1B7D},
    {"\\", 0x31, none, 0x2B5C},       {"|", 0x31, shift, 0x2B7C},      {"ctrl \\", 0x31, ctrl, 0x2B1C},
    {"iso #", 0x32, none, 0x2B5C},    {";", 0x33, none, 0x273B},       {":", 0x33, shift, 0x273A},
    {"'", 0x34, none, 0x2827},        {"\"", 0x34, shift, 0x2822},     {"`", 0x35, none, 0x2960},
    {"~", 0x35, shift, 0x297E},       {",", 0x36, none, 0x332C},       {"<", 0x36, shift, 0x333C},
    {".", 0x37, none, 0x342E},        {">", 0x37, shift, 0x343E},      {"/", 0x38, none, 0x352F},
    {"?", 0x38, shift, 0x353F},       {"alt /", 0x38, alt, 0x3500},    {"iso \\", 0x64, none, 0x565C},
    // Enter, Esc, Backspace, Tab, Space.
    {"enter", 0x28, none, 0x1C0D},    {"ctrl enter", 0x28, ctrl, 0x1C0A}, {"alt enter", 0x28, alt, 0x1C00},
    {"esc", 0x29, none, 0x011B},      {"shift esc", 0x29, shift, 0x011B}, {"alt esc", 0x29, alt, 0x0100},
    {"backspace", 0x2A, none, 0x0E08}, {"ctrl backspace", 0x2A, ctrl, 0x0E7F},
    {"alt backspace", 0x2A, alt, 0x0E00}, {"tab", 0x2B, none, 0x0F09}, {"shift tab", 0x2B, shift, 0x0F00},
    {"ctrl tab", 0x2B, ctrl, 0x9400}, {"alt tab", 0x2B, alt, 0xA500},  {"space", 0x2C, none, 0x3920},
    {"ctrl space", 0x2C, ctrl, 0x3920},
    // Function keys.
    {"f1", 0x3A, none, 0x3B00},       {"f5", 0x3E, none, 0x3F00},      {"f10", 0x43, none, 0x4400},
    {"f11", 0x44, none, 0x8500},      {"f12", 0x45, none, 0x8600},     {"shift f1", 0x3A, shift, 0x5400},
    {"ctrl f2", 0x3B, ctrl, 0x5F00},  {"alt f3", 0x3C, alt, 0x6A00},   {"shift f12", 0x45, shift, 0x8800},
    {"ctrl f11", 0x44, ctrl, 0x8900}, {"alt f12", 0x45, alt, 0x8C00},
    // The grey editing keys and arrows.
    {"insert", 0x49, none, 0x5200},   {"home", 0x4A, none, 0x4700},    {"page up", 0x4B, none, 0x4900},
    {"delete", 0x4C, none, 0x5300},   {"end", 0x4D, none, 0x4F00},     {"page down", 0x4E, none, 0x5100},
    {"right", 0x4F, none, 0x4D00},    {"left", 0x50, none, 0x4B00},    {"down", 0x51, none, 0x5000},
    {"up", 0x52, none, 0x4800},       {"shift up", 0x52, shift, 0x4800}, {"ctrl left", 0x50, ctrl, 0x7300},
    {"ctrl right", 0x4F, ctrl, 0x7400}, {"ctrl home", 0x4A, ctrl, 0x7700}, {"alt up", 0x52, alt, 0x9800},
    {"ctrl page down", 0x4E, ctrl, 0x7600},
    // The keypad: editing keys without Num Lock, digits with it (or with Shift).
    {"kp 8", 0x60, none, 0x4800},     {"kp 8 num", 0x60, num, 0x4838}, {"kp 8 shift", 0x60, shift, 0x4838},
    {"kp 8 num shift", 0x60, num_shift, 0x4800}, {"kp 1", 0x59, none, 0x4F00}, {"kp 1 num", 0x59, num, 0x4F31},
    {"kp 5", 0x5D, none, 0x4C00},     {"kp 5 num", 0x5D, num, 0x4C35}, {"kp 0", 0x62, none, 0x5200},
    {"kp 0 num", 0x62, num, 0x5230},  {"kp .", 0x63, none, 0x5300},    {"kp . num", 0x63, num, 0x532E},
    {"ctrl kp 7", 0x5F, ctrl, 0x7700}, {"ctrl kp 7 num", 0x5F, [] { HostModifiers m = num(); m.left_ctrl = true; return m; }, 0x7700},
    {"kp /", 0x54, none, 0x352F},     {"kp *", 0x55, none, 0x372A},    {"kp -", 0x56, none, 0x4A2D},
    {"kp +", 0x57, none, 0x4E2B},     {"kp enter", 0x58, none, 0x1C0D}, {"ctrl kp enter", 0x58, ctrl, 0x1C0A},
    {"ctrl kp *", 0x55, ctrl, 0x9600}, {"alt kp -", 0x56, alt, 0x4A00},
    // Keys that give no key word.
    {"left shift alone", 0xE1, shift, 0},  {"caps lock", 0x39, none, 0},  {"num lock", 0x53, none, 0},
    {"scroll lock", 0x47, none, 0},   {"pause", 0x48, none, 0},        {"left gui", 0xE3, none, 0},
    {"f13", 0x68, none, 0},           {"alt kp 5 (a code digit)", 0x5D, alt, 0},
};

TEST(PcKeyboard, EveryKeyGivesTheBiosKeyWordForItsModifiers) {
    // The streamed part is evaluated only when the comparison fails; it works the word out again
    // to show it in hex, as the table writes it.
    for (const KeyCase& k : kKeys)
        EXPECT_EQ(pc_key_word(k.usb, k.mods()), k.word) << k.what << ": got " << std::hex << pc_key_word(k.usb, k.mods());
}

TEST(PcKeyboard, EveryLetterKeyCarriesItsLetterAndThePcScanCode) {
    // The PC's scan codes of a..z (in alphabetical order).
    const std::uint8_t scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    // Usages run in alphabetical order from 0x04, but scan codes follow the rows of the keyboard,
    // hence the lookup table. For i = 2, the C key, the usage is 0x06 and the scan code 2Eh, so
    // the four words are 0x2E63, 0x2E43, 0x2E03 and 0x2E00.
    for (int i = 0; i < 26; ++i) {
        const int usb = 0x04 + i;
        EXPECT_EQ(pc_key_word(usb, none()), scans[i] << 8 | ('a' + i)) << char('a' + i);
        EXPECT_EQ(pc_key_word(usb, shift()), scans[i] << 8 | ('A' + i)) << char('A' + i);
        // Ctrl gives the letter's place in the alphabet, from 1 for A to 1Ah for Z.
        EXPECT_EQ(pc_key_word(usb, ctrl()), scans[i] << 8 | (i + 1)) << "ctrl " << char('a' + i);
        EXPECT_EQ(pc_key_word(usb, alt()), scans[i] << 8) << "alt " << char('a' + i);
    }
}

TEST(PcKeyboard, ShiftStateByteFollowsEveryModifierAndLock) {
    struct Case {
        const char* what;
        HostModifiers mods;
        std::uint8_t byte;
    };
    // Both Shifts, one Ctrl, one Alt and the three locks fill bits 0 to 6, which makes 0x7F. Bit 7
    // is the insert state; it comes from key presses, not from the modifiers, and so stays clear
    // here.
    HostModifiers all;
    all.left_shift = all.right_shift = all.left_ctrl = all.right_alt = true;
    all.caps_lock = all.num_lock = all.scroll_lock = true;
    // One modifier in each set ties each to its own bit. The two Shifts have separate bits, while
    // left and right Ctrl share 0x04.
    HostModifiers right_shift, left_ctrl, right_alt, scroll;
    right_shift.right_shift = true;
    left_ctrl.left_ctrl = true;
    right_alt.right_alt = true;
    scroll.scroll_lock = true;
    const Case cases[] = {
        {"nothing", none(), 0x00}, {"right shift", right_shift, 0x01}, {"left shift", shift(), 0x02},
        {"left ctrl", left_ctrl, 0x04}, {"right ctrl", ctrl(), 0x04}, {"right alt", right_alt, 0x08},
        {"scroll lock", scroll, 0x10}, {"num lock", num(), 0x20}, {"caps lock", caps(), 0x40}, {"all", all, 0x7F},
    };
    // Being const, one keyboard can serve all rows: asking for the shift state cannot change it.
    const PcKeyboard keyboard;
    for (const Case& c : cases) EXPECT_EQ(keyboard.shift_state(c.mods), c.byte) << c.what;
}

// One keyboard runs through the whole test, so each expected byte depends on the presses before
// it: on, still on after the repeat, off, still off.
TEST(PcKeyboard, InsertTogglesTheInsertBitOnPressNotOnRepeat) {
    PcKeyboard keyboard;
    EXPECT_EQ(keyboard.key_down(0x49, none()), 0x5200);
    EXPECT_EQ(keyboard.shift_state(none()), 0x80);
    // A repeat gives the key word again but must leave the bit alone; a second toggle would show
    // as 0x00 in the next check.
    EXPECT_EQ(keyboard.key_down(0x49, none(), /*repeat=*/true), 0x5200);
    EXPECT_EQ(keyboard.shift_state(none()), 0x80);
    EXPECT_EQ(keyboard.key_down(0x62, none()), 0x5200);  // keypad 0 without Num Lock is Ins too
    EXPECT_EQ(keyboard.shift_state(none()), 0x00);
    EXPECT_EQ(keyboard.key_down(0x62, num()), 0x5230);   // the digit 0 leaves it alone
    EXPECT_EQ(keyboard.shift_state(none()), 0x00);
}

TEST(PcKeyboard, AltWithKeypadDigitsTypesTheCharacterOfThatCodeWhenAltIsLetGo) {
    struct Case {
        const char* what;
        std::vector<int> digits;  // keypad digit usages pressed with Alt held
        // Empty means that letting go of Alt types nothing, which is distinct from a word of 0. A
        // typed character has no scan code, so 219 gives 0x00DB with a high byte of 0.
        std::optional<std::uint16_t> word;
    };
    // The usages run from 1 to 9 and then 0, so the 0 key comes last at 0x62 instead of just
    // before 1.
    const int kp1 = 0x59, kp2 = 0x5A, kp3 = 0x5B, kp5 = 0x5D, kp9 = 0x61, kp0 = 0x62;
    const Case cases[] = {
        {"219 is the full block", {kp2, kp1, kp9}, 0x00DB},
        {"65 is A", {0x5E /*6*/, kp5}, 0x0041},
        {"codes wrap at 256", {kp3, kp0, kp0}, 44},
        {"nothing typed", {}, std::nullopt},
        {"0 types nothing", {kp0}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new keyboard for each row, so that no digits are left over from the row before.
        PcKeyboard keyboard;
        EXPECT_EQ(keyboard.key_down(0xE2, alt()), std::nullopt) << c.what;  // Alt itself
        // Digits count when pressed, without a release between them, and give no word yet. Each
        // one multiplies the code by ten and adds itself: 3, 0, 0 makes 300, which wraps to 300 -
        // 256 = 44.
        for (int d : c.digits) EXPECT_EQ(keyboard.key_down(d, alt()), std::nullopt) << c.what;
        // Alt is already gone from the modifiers when its own release is reported; that release is
        // what delivers the character.
        EXPECT_EQ(keyboard.key_up(0xE2, none()), c.word) << c.what;
    }
    // Another key between the digits abandons the code.
    PcKeyboard keyboard;
    // No press of Alt itself is reported here: the Alt modifier held with the digit is enough to
    // start a code.
    keyboard.key_down(kp2, alt());
    EXPECT_EQ(keyboard.key_down(0x04, alt()), 0x1E00);
    // The 2 typed before the letter must be forgotten, or this release would type character 2.
    EXPECT_EQ(keyboard.key_up(0xE2, none()), std::nullopt);
    // Letting go of another key never types a code.
    keyboard.key_down(kp9, alt());
    EXPECT_EQ(keyboard.key_up(kp9, alt()), std::nullopt);
    // The release of the 9 key left the code in place, and the right Alt now delivers it, just as
    // the left one does above. The result is 9 and not 29, so the abandoned 2 has not come back.
    EXPECT_EQ(keyboard.key_up(0xE6, none()), 0x0009);
}

}  // namespace
