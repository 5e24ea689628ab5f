// The host keyboard as a PC keyboard: keys named by their USB usage (the
// codes SDL calls scan codes) and the modifiers held become the key words
// the PC's BIOS gives (scan code << 8 | character) and its shift-state
// byte. The layout is the US PC keyboard's whatever the host's layout, as
// a PC emulator's is: what counts is the key's place, not its label.
#pragma once
#include <cstdint>
#include <optional>

namespace pc::win {

// USB usages of the keys the window treats itself rather than as PC keys.
namespace usb {
constexpr int Enter = 0x28, PrintScreen = 0x46, KeypadEnter = 0x58;
}

struct HostModifiers {
    bool left_shift = false, right_shift = false;
    bool left_ctrl = false, right_ctrl = false;
    bool left_alt = false, right_alt = false;
    bool caps_lock = false, num_lock = false, scroll_lock = false;

    bool shift() const { return left_shift || right_shift; }
    bool ctrl() const { return left_ctrl || right_ctrl; }
    bool alt() const { return left_alt || right_alt; }
};

// The key word a PC gives for this key with these modifiers, or 0 for a key
// that gives none (modifiers and lock keys alone, keys a PC does not have,
// combinations the BIOS ignores such as Ctrl+1).
std::uint16_t pc_key_word(int usb_usage, const HostModifiers& mods);

// The keyboard's state beyond what the host tracks: the Insert toggle, and
// a character being typed as its code on the keypad while Alt is held.
class PcKeyboard {
public:
    // A key pressed (or repeated by the host): the key word to buffer, if any.
    std::optional<std::uint16_t> key_down(int usb_usage, const HostModifiers& mods, bool repeat = false);
    // A key let go: Alt released after keypad digits gives the character typed.
    std::optional<std::uint16_t> key_up(int usb_usage, const HostModifiers& mods);

    // The BIOS shift-state byte for these modifiers and the Insert toggle.
    std::uint8_t shift_state(const HostModifiers& mods) const;

    bool insert_on() const { return insert_; }

private:
    bool insert_ = false;
    int alt_code_ = -1;  // the code typed so far on the keypad with Alt held; -1: none
};

}  // namespace pc::win
