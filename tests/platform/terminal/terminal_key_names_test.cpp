/*
 * Checks the two ways to a PC key word: from the name curses or terminfo gives a key, and from a
 * named key with its modifiers. Both must agree on which modifier wins, since a name may carry
 * several at once. The cases are tables of name and expected word, and a name without a PC key
 * must give 0.
 */
#include "platform/terminal/terminal_key_names.h"

#include <gtest/gtest.h>

#include "platform/keyboard/function_keys.h"
#include "platform/keyboard/key_codes.h"

namespace {

struct NameCase {
    const char* name;
    std::uint16_t word;
};

// Different names may share a word: KEY_BTAB and kcbt2 are one key, and KEY_FIND and KEY_SELECT
// count as Home and End.
TEST(TerminalKeyNames, KeysTheGameAndConsoleUse) {
    const NameCase cases[] = {
        {"KEY_UP", pc::key::Up},       {"KEY_DOWN", pc::key::Down},     {"KEY_LEFT", pc::key::Left},
        {"KEY_RIGHT", pc::key::Right}, {"KEY_F(1)", pc::key::F1},       {"KEY_F(2)", pc::key::F2},
        {"KEY_F(3)", pc::key::F3},     {"KEY_F(4)", pc::key::F4},       {"KEY_F(5)", pc::key::F5},
        {"KEY_F(10)", pc::key::F10},   {"KEY_F(11)", 0x8500},           {"KEY_F(12)", 0x8600},
        {"KEY_HOME", pc::key::Home},   {"KEY_END", pc::key::End},       {"KEY_PPAGE", pc::key::PgUp},
        {"KEY_NPAGE", pc::key::PgDn},  {"KEY_IC", pc::key::Ins},        {"KEY_DC", pc::key::Del},
        {"KEY_BACKSPACE", pc::key::Backspace}, {"KEY_ENTER", pc::key::Enter},
        {"KEY_BTAB", 0x0F00},          {"kcbt2", 0x0F00},               {"KEY_SUSPEND", 0x2C1A},
        {"KEY_FIND", pc::key::Home},   {"KEY_SELECT", pc::key::End},
    };
    for (const NameCase& c : cases) EXPECT_EQ(pc::key_word_for_key_name(c.name), c.word) << c.name;
}

TEST(TerminalKeyNames, ModifiedKeys) {
    // The final digit is 1 plus Shift 1, Alt 2 and Ctrl 4, so kUP7 is Ctrl with Alt and gives the
    // word of kUP5. Function keys go in twelves: KEY_F(22) is Shift+F10, KEY_F(37) is F1 again
    // with Ctrl, and KEY_F(63) is F3 with Alt.
    const NameCase cases[] = {
        // Shift on the grey keys gives the plain key
        {"KEY_SR", pc::key::Up},   {"KEY_SF", pc::key::Down}, {"KEY_SLEFT", pc::key::Left},
        {"KEY_SDC", pc::key::Del}, {"kUP", pc::key::Up},      {"kRIT", pc::key::Right},
        // Ctrl (xterm's 5) and Alt (3)
        {"kLFT5", 0x7300},         {"kRIT5", 0x7400},         {"kUP5", 0x8D00},
        {"kDN5", 0x9100},          {"kHOM5", 0x7700},         {"kEND5", 0x7500},
        {"kPRV5", 0x8400},         {"kNXT5", 0x7600},         {"kDC5", 0x9300},
        {"kUP3", 0x9800},          {"kLFT3", 0x9B00},         {"kUP7", 0x8D00},
        // F13-F24 Shift, F25-F36 Ctrl, F49-F60 Alt
        {"KEY_F(13)", 0x5400},     {"KEY_F(22)", 0x5D00},     {"KEY_F(24)", 0x8800},
        {"KEY_F(25)", 0x5E00},     {"KEY_F(37)", 0x5E00},     {"KEY_F(49)", 0x6800},
        {"KEY_F(58)", 0x7100},     {"KEY_F(63)", 0x6A00},
    };
    for (const NameCase& c : cases) EXPECT_EQ(pc::key_word_for_key_name(c.name), c.word) << c.name;
}

TEST(TerminalKeyNames, KeypadInApplicationMode) {
    // The low byte is the character on the key, 0x38 for the 8 of ka2. KEY_BEG is the same key as
    // KEY_B2 but carries no character.
    const NameCase cases[] = {
        {"ka2", 0x4838},   {"kb1", 0x4B34},   {"kb3", 0x4D36},   {"kc2", 0x5032},
        {"KEY_A1", 0x4737}, {"KEY_C3", 0x5133}, {"KEY_B2", 0x4C35}, {"kpADD", 0x4E2B},
        {"kpZRO", 0x5230}, {"KEY_BEG", 0x4C00},
    };
    for (const NameCase& c : cases) EXPECT_EQ(pc::key_word_for_key_name(c.name), c.word) << c.name;
}

TEST(TerminalKeyNames, NamesWithoutAPcKeyGiveNothing) {
    // KEY_F(64) is one past the highest number accepted, and the others test names that are cut
    // short, run on or carry an unknown modifier.
    for (const char* name : {"", "KEY_MOUSE", "KEY_F(0)", "KEY_F(64)", "KEY_F(1", "KEY_F()", "KEY_F(x)",
                             "kUP9", "kUP55", "kDCH1", "KEY_UPX", "UP", "KEY_RESIZE"})
        EXPECT_EQ(pc::key_word_for_key_name(name), 0) << name;
}

TEST(FunctionKeys, CtrlWinsOverAltAndAltOverShift) {
    using pc::NamedKey;
    // With all three held the word is that of Ctrl+F1 alone, the same 0x5E00 that KEY_F(25) and
    // KEY_F(37) give above.
    EXPECT_EQ(pc::key_word_for(NamedKey::F1, pc::kModCtrl | pc::kModAlt | pc::kModShift), 0x5E00);
    EXPECT_EQ(pc::key_word_for(NamedKey::F1, pc::kModAlt | pc::kModShift), 0x6800);
    EXPECT_EQ(pc::key_word_for(NamedKey::F1, pc::kModShift), 0x5400);
    EXPECT_EQ(pc::key_word_for(NamedKey::F1), pc::key::F1);
    EXPECT_EQ(pc::key_word_for(pc::function_key(12), pc::kModAlt), 0x8C00);
}

}  // namespace
