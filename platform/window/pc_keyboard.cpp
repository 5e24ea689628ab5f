#include "platform/window/pc_keyboard.h"

#include <array>

#include "platform/keyboard/function_keys.h"
#include "platform/keyboard/key_codes.h"

namespace pc::win {
namespace {

// USB usages of the keys below (HID usage page 7).
constexpr int kUsbA = 0x04, kUsbZ = 0x1D;
constexpr int kUsbF1 = 0x3A, kUsbF12 = 0x45;
constexpr int kUsbKeypad1 = 0x59, kUsbKeypad0 = 0x62, kUsbKeypadDot = 0x63;
constexpr int kUsbLeftAlt = 0xE2, kUsbRightAlt = 0xE6;

// A key of the main block: its key word alone, with Shift, Ctrl and Alt
// (0 where the BIOS gives none).
struct MainKey {
    int usb;
    std::uint16_t plain, shift, ctrl, alt;
};

constexpr std::array<MainKey, 28> kMainKeys = {{
    {0x1E, 0x0231, 0x0221, 0x0000, 0x7800},  // 1 !
    {0x1F, 0x0332, 0x0340, 0x0300, 0x7900},  // 2 @  (Ctrl+2 is NUL)
    {0x20, 0x0433, 0x0423, 0x0000, 0x7A00},  // 3 #
    {0x21, 0x0534, 0x0524, 0x0000, 0x7B00},  // 4 $
    {0x22, 0x0635, 0x0625, 0x0000, 0x7C00},  // 5 %
    {0x23, 0x0736, 0x075E, 0x071E, 0x7D00},  // 6 ^  (Ctrl+6 is RS)
    {0x24, 0x0837, 0x0826, 0x0000, 0x7E00},  // 7 &
    {0x25, 0x0938, 0x092A, 0x0000, 0x7F00},  // 8 *
    {0x26, 0x0A39, 0x0A28, 0x0000, 0x8000},  // 9 (
    {0x27, 0x0B30, 0x0B29, 0x0000, 0x8100},  // 0 )
    {0x28, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter (Ctrl+Enter is LF)
    {0x29, 0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x2A, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace (Ctrl+Backspace is DEL)
    {0x2B, 0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab (Shift+Tab is back-tab)
    {0x2C, 0x3920, 0x3920, 0x3920, 0x3920},  // Space
    {0x2D, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // - _
    {0x2E, 0x0D3D, 0x0D2B, 0x0000, 0x8300},  // = +
    {0x2F, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // [ {
    {0x30, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // ] }
    {0x31, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // \ |
    {0x32, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // the ISO key beside Enter: the same place as \ |
    {0x33, 0x273B, 0x273A, 0x0000, 0x2700},  // ; :
    {0x34, 0x2827, 0x2822, 0x0000, 0x2800},  // ' "
    {0x35, 0x2960, 0x297E, 0x0000, 0x2900},  // ` ~
    {0x36, 0x332C, 0x333C, 0x0000, 0x3300},  // , <
    {0x37, 0x342E, 0x343E, 0x0000, 0x3400},  // . >
    {0x38, 0x352F, 0x353F, 0x0000, 0x3500},  // / ?
    {0x64, 0x565C, 0x567C, 0x0000, 0x0000},  // the ISO key beside left Shift (102-key keyboard)
}};

// The grey keys and the function keys, by USB usage.
struct NamedUsb {
    int usb;
    NamedKey key;
};

constexpr std::array<NamedUsb, 10> kGreyKeys = {{
    {0x49, NamedKey::Ins}, {0x4A, NamedKey::Home}, {0x4B, NamedKey::PgUp}, {0x4C, NamedKey::Del},
    {0x4D, NamedKey::End}, {0x4E, NamedKey::PgDn}, {0x4F, NamedKey::Right}, {0x50, NamedKey::Left},
    {0x51, NamedKey::Down}, {0x52, NamedKey::Up},
}};

// Keypad 1..9, 0 and '.' as editing keys (Num Lock off) and as the letter
// of their application-mode sequence, which names their numeric key word.
struct KeypadKey {
    NamedKey key;
    char letter;
};

constexpr std::array<KeypadKey, 11> kKeypadDigits = {{
    {NamedKey::End, 'q'}, {NamedKey::Down, 'r'}, {NamedKey::PgDn, 's'}, {NamedKey::Left, 't'},
    {NamedKey::Center, 'u'}, {NamedKey::Right, 'v'}, {NamedKey::Home, 'w'}, {NamedKey::Up, 'x'},
    {NamedKey::PgUp, 'y'}, {NamedKey::Ins, 'p'}, {NamedKey::Del, 'n'},
}};

// The keypad's operators and Enter.
constexpr std::array<MainKey, 5> kKeypadOperators = {{
    {0x54, 0x352F, 0x352F, 0x9500, 0xA400},  // /
    {0x55, 0x372A, 0x372A, 0x9600, 0x3700},  // *
    {0x56, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // -
    {0x57, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // +
    {0x58, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},  // Enter
}};

unsigned named_modifiers(const HostModifiers& m) {
    return (m.shift() ? kModShift : 0u) | (m.alt() ? kModAlt : 0u) | (m.ctrl() ? kModCtrl : 0u);
}

// Ctrl wins over Alt and Alt over Shift, as for the named keys.
std::uint16_t pick(const MainKey& k, const HostModifiers& m) {
    if (m.ctrl()) return k.ctrl;
    if (m.alt()) return k.alt;
    return m.shift() ? k.shift : k.plain;
}

std::uint16_t letter_word(int usb, const HostModifiers& m) {
    const auto lower = static_cast<unsigned char>('a' + (usb - kUsbA));
    const std::uint8_t scan = static_cast<std::uint8_t>(key_word_for_char(lower) >> 8);
    if (m.ctrl()) return key_word(scan, static_cast<std::uint8_t>(lower - 'a' + 1));
    if (m.alt()) return key_word(scan, 0);
    const bool upper = m.shift() != m.caps_lock;
    return key_word(scan, static_cast<std::uint8_t>(upper ? lower - 'a' + 'A' : lower));
}

std::uint16_t keypad_digit_word(const KeypadKey& k, const HostModifiers& m) {
    if (m.ctrl()) return key_word_for(k.key, kModCtrl);
    // Shift turns Num Lock's meaning round for as long as it is held.
    if (m.num_lock != m.shift()) return keypad_key_word(k.letter);
    return key_word_for(k.key);
}

bool is_keypad_digit(int usb) { return usb >= kUsbKeypad1 && usb <= kUsbKeypad0; }
int keypad_digit_value(int usb) { return usb == kUsbKeypad0 ? 0 : usb - kUsbKeypad1 + 1; }

}  // namespace

std::uint16_t pc_key_word(int usb, const HostModifiers& mods) {
    if (usb >= kUsbA && usb <= kUsbZ) return letter_word(usb, mods);
    for (const MainKey& k : kMainKeys)
        if (k.usb == usb) return pick(k, mods);
    if (usb >= kUsbF1 && usb <= kUsbF12) return key_word_for(function_key(usb - kUsbF1 + 1), named_modifiers(mods));
    for (const NamedUsb& g : kGreyKeys)
        if (g.usb == usb) return key_word_for(g.key, named_modifiers(mods));
    if (usb >= kUsbKeypad1 && usb <= kUsbKeypadDot) {
        if (mods.alt() && !mods.ctrl()) return 0;  // Alt with the keypad types a code (PcKeyboard)
        return keypad_digit_word(kKeypadDigits[usb - kUsbKeypad1], mods);
    }
    for (const MainKey& k : kKeypadOperators)
        if (k.usb == usb) return pick(k, mods);
    return 0;
}

std::optional<std::uint16_t> PcKeyboard::key_down(int usb, const HostModifiers& mods, bool repeat) {
    if (mods.alt() && !mods.ctrl() && is_keypad_digit(usb)) {
        if (!repeat) alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + keypad_digit_value(usb)) % 256;
        return std::nullopt;
    }
    if (usb != kUsbLeftAlt && usb != kUsbRightAlt) alt_code_ = -1;  // any other key cancels the code
    const std::uint16_t word = pc_key_word(usb, mods);
    if (word == 0) return std::nullopt;
    if (!repeat && (word >> 8) == scan::Ins && (word & 0xFF) == 0) insert_ = !insert_;
    return word;
}

std::optional<std::uint16_t> PcKeyboard::key_up(int usb, const HostModifiers&) {
    if (usb != kUsbLeftAlt && usb != kUsbRightAlt) return std::nullopt;
    const int code = alt_code_;
    alt_code_ = -1;
    if (code <= 0) return std::nullopt;
    return static_cast<std::uint16_t>(code);  // scan code 0: a character typed by its code
}

std::uint8_t PcKeyboard::shift_state(const HostModifiers& m) const {
    std::uint8_t s = 0;
    if (m.right_shift) s |= kRightShift;
    if (m.left_shift) s |= kLeftShift;
    if (m.ctrl()) s |= kCtrl;
    if (m.alt()) s |= kAlt;
    if (m.scroll_lock) s |= kScrollLock;
    if (m.num_lock) s |= kNumLock;
    if (m.caps_lock) s |= kCapsLock;
    if (insert_) s |= kInsert;
    return s;
}

}  // namespace pc::win
