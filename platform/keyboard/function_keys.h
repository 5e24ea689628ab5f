// The keys of a PC keyboard that carry no character (arrows, the editing
// block, F1-F12), with the key words the BIOS gives for them alone and with
// Shift, Ctrl or Alt held.
#pragma once
#include <cstdint>

namespace pc {

enum class NamedKey {
    Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
    Center,  // keypad 5 with Num Lock off
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Modifier bits as terminals count them (the xterm modifier parameter - 1).
enum KeyModifier : unsigned { kModShift = 1, kModAlt = 2, kModCtrl = 4 };

// The key word of key with these modifiers held. Ctrl wins over Alt, Alt
// over Shift; Shift with an arrow or editing key gives the plain key, as on
// the PC's grey keys.
std::uint16_t key_word_for(NamedKey key, unsigned modifiers = 0);

// F1 + (n - 1) for n in 1..12.
NamedKey function_key(int n);

// A key of the numeric keypad, named by the letter of its application-mode
// sequence (SS3 p..y for 0-9, j * k + l , m - n . o / M Enter X =). The PC
// gives each key its keypad scan code with the character it types under
// Num Lock (keypad 8 = 4838h, so its scan code is Up's); 0 for other letters.
std::uint16_t keypad_key_word(char application_letter);

}  // namespace pc
