/*
 * Turns keys without a character, and numeric keypad letters, into 16-bit key words by table
 * lookup. function_key yields a NamedKey, and key_word_for uses that value as a row number in
 * kScans, so the table's rows must stay in the enum's order.
 */
#include "platform/keyboard/function_keys.h"

#include <array>

#include "platform/hot_path.h"

namespace pc {
namespace {

// One key's scan codes, filled by position in kScans: swapping two fields here would swap their
// meanings in every row.
struct ModifiedScans {
    std::uint8_t plain, shift, ctrl, alt;
};

// Scan codes of the enhanced keyboard BIOS; the character is always 0.
constexpr std::array<ModifiedScans, 23> kScans = {{
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x4C, 0x4C, 0x8F, 0x4C},  // Center
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},  // F2
    {0x3D, 0x56, 0x60, 0x6A},  // F3
    {0x3E, 0x57, 0x61, 0x6B},  // F4
    {0x3F, 0x58, 0x62, 0x6C},  // F5
    {0x40, 0x59, 0x63, 0x6D},  // F6
    {0x41, 0x5A, 0x64, 0x6E},  // F7
    {0x42, 0x5B, 0x65, 0x6F},  // F8
    {0x43, 0x5C, 0x66, 0x70},  // F9
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
}};

}  // namespace

PC_HOT_PATH std::uint16_t key_word_for(NamedKey key, unsigned modifiers) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= kScans.size()) return 0;
    const ModifiedScans& s = kScans[index];
    std::uint8_t scan = s.plain;
    // The tests run in order of precedence and the first match wins: F1 with Ctrl and Shift (4 |
    // 1) picks 0x5E, giving 0x5E00.
    if (modifiers & kModCtrl) scan = s.ctrl;
    else if (modifiers & kModAlt) scan = s.alt;
    else if (modifiers & kModShift) scan = s.shift;
    return static_cast<std::uint16_t>(scan << 8);
}

std::uint16_t keypad_key_word(char application_letter) {
    struct Pad {
        char letter;
        std::uint16_t word;
    };
    static constexpr std::array<Pad, 18> kPad = {{
        {'j', 0x372A}, {'k', 0x4E2B}, {'l', 0x332C}, {'m', 0x4A2D}, {'n', 0x532E},
        {'o', 0x352F}, {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133},
        {'t', 0x4B34}, {'u', 0x4C35}, {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838},
        {'y', 0x4939}, {'M', 0x1C0D}, {'X', 0x0D3D},
    }};
    for (const Pad& p : kPad)
        if (p.letter == application_letter) return p.word;
    return 0;
}

// n is not checked: 0 gives Center, and 13 gives 23, one past the table, for which key_word_for
// returns 0.
NamedKey function_key(int n) { return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n - 1); }

}  // namespace pc
