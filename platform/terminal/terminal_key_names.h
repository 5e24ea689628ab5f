// Key words for the keys a terminal library names: the names curses gives
// its function-key codes (keyname()), with no curses needed to look them up.
#pragma once
#include <cstdint>
#include <string_view>

namespace pc {

// "KEY_UP", "KEY_F(3)", "KEY_BACKSPACE", "kLFT5" (Ctrl+Left), ... -> the PC
// key word; 0 for a key the PC keyboard has no word for.
//
// Function keys beyond 12 follow the xterm numbering: F13-F24 are Shift+F1-F12,
// F25-F36 Ctrl+F1-F12, F37-F48 Ctrl+Shift, F49-F60 Alt, F61-F63 Alt+Shift.
// Extended names kUP, kDN, kLFT, kRIT, kHOM, kEND, kPRV, kNXT, kIC, kDC carry
// the xterm modifier parameter as a suffix (none = Shift, 3 = Alt, 5 = Ctrl, ...).
// The keypad's keys (KEY_A1, ka2, ..., kpADD) give the key words of keypad
// digits and signs (see keypad_key_word); KEY_SUSPEND, which terminfo binds to
// the character ^Z, gives Ctrl+Z.
std::uint16_t key_word_for_key_name(std::string_view name);

}  // namespace pc
