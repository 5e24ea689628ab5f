/*
 * Checks how a character is turned into a 16-bit key word, with the scan code in the high byte and
 * the character's code in the low one. A table fixes exact words for the US layout, for example
 * 'a' as 0x1E61 and 'A' as 0x1E41: the same key, 0x1E, under two codes. Two sweeps then check the
 * rules behind the table over whole ranges. Nothing is shared between the tests, so their order
 * does not matter.
 */
#include "platform/keyboard/key_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyWordForChar, UsKeyboard) {
    const struct {
        unsigned char ch;
        std::uint16_t word;
    } cases[] = {
        {'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'Z', 0x2C5A}, {'q', 0x1071}, {'m', 0x326D},
        {'1', 0x0231}, {'!', 0x0221}, {'0', 0x0B30}, {')', 0x0B29}, {'2', 0x0332}, {'@', 0x0340},
        {'6', 0x0736}, {'^', 0x075E}, {'-', 0x0C2D}, {'_', 0x0C5F}, {'=', 0x0D3D}, {'+', 0x0D2B},
        {'[', 0x1A5B}, {'{', 0x1A7B}, {']', 0x1B5D}, {'}', 0x1B7D}, {';', 0x273B}, {':', 0x273A},
        {'\'', 0x2827}, {'"', 0x2822}, {'`', 0x2960}, {'~', 0x297E}, {'\\', 0x2B5C}, {'|', 0x2B7C},
        {',', 0x332C}, {'<', 0x333C}, {'.', 0x342E}, {'>', 0x343E}, {'/', 0x352F}, {'?', 0x353F},
        {' ', 0x3920},
        // keys of their own
        {'\r', 0x1C0D}, {27, 0x011B}, {8, 0x0E08}, {9, 0x0F09},
        // Ctrl with a letter
        {1, 0x1E01}, {3, 0x2E03}, {4, 0x2004}, {26, 0x2C1A}, {10, 0x240A},
        // beyond ASCII there is no key
        {0x80, 0}, {0xE9, 0}, {0xFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::key_word_for_char(c.ch), c.word) << "character " << int(c.ch);
}

TEST(KeyWordForChar, EveryAsciiCharacterKeepsItsCodeUnderAScanCode) {
    // Starts at 1 and stops before 128, where the table above expects the word 0.
    for (int ch = 1; ch < 128; ++ch) {
        const std::uint16_t word = pc::key_word_for_char(static_cast<unsigned char>(ch));
        EXPECT_EQ(word & 0xFF, ch) << "character " << ch;
        EXPECT_NE(word >> 8, 0) << "character " << ch;
    }
}

TEST(KeyWordForChar, LettersShareTheirScanCodeWithUpperCaseAndCtrl) {
    for (char lower = 'a'; lower <= 'z'; ++lower) {
        const int scan = pc::key_word_for_char(lower) >> 8;
        EXPECT_EQ(pc::key_word_for_char(lower - 'a' + 'A') >> 8, scan) << lower;
        const unsigned char ctrl = static_cast<unsigned char>(lower - 'a' + 1);
        // Ctrl with h, i or m gives 8, 9 or 13, codes that belong to keys of their own. 'h' - 'a'
        // + 1 is 8, and the table wants 0x0E08 for it, not the scan code of H.
        if (std::string("him").find(lower) == std::string::npos) {  // Backspace, Tab, Enter
            EXPECT_EQ(pc::key_word_for_char(ctrl) >> 8, scan) << "Ctrl+" << lower;
        }
    }
}

}  // namespace
