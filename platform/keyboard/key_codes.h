// Key words of a US PC keyboard: scan code in the high byte, character in
// the low byte (0 for keys without a character); and the bits of the
// shift-state byte.
#pragma once
#include <cstdint>

namespace pc {

namespace scan {
constexpr std::uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C,
    Space = 0x39, F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
    F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, Home = 0x47, Up = 0x48, PgUp = 0x49,
    Left = 0x4B, Right = 0x4D, End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
}  // namespace scan

// Shift-state bits of the BIOS keyboard flag byte.
enum ShiftBits : std::uint8_t {
    kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08,
    kScrollLock = 0x10, kNumLock = 0x20, kCapsLock = 0x40, kInsert = 0x80,
};

constexpr std::uint16_t key_word(std::uint8_t scan_code, std::uint8_t ch) {
    return static_cast<std::uint16_t>(scan_code << 8 | ch);
}

namespace key {
constexpr std::uint16_t Esc = 0x011B, Enter = 0x1C0D, Backspace = 0x0E08, Tab = 0x0F09,
    Space = 0x3920, F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00,
    F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400, Home = 0x4700,
    Up = 0x4800, PgUp = 0x4900, Left = 0x4B00, Right = 0x4D00, End = 0x4F00,
    Down = 0x5000, PgDn = 0x5100, Ins = 0x5200, Del = 0x5300,
    ShiftTab = 0x0F00;  // back-tab: Tab's scan code, no character
}  // namespace key

// The key word a US PC keyboard gives for a printable ASCII character or a
// control character it can type (Enter, Tab, Backspace, Esc, Ctrl+letter);
// 0 when it has none.
std::uint16_t key_word_for_char(unsigned char ch);

}  // namespace pc
