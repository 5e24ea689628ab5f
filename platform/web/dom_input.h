// The browser's input as the PC's: a DOM keyboard event (its `code`, which
// names the key's place on a US keyboard whatever the layout, and its
// modifier flags) becomes the BIOS key word and shift-state byte of the
// same key on a PC keyboard, as the window makes them; a pointer event on
// the canvas becomes a mouse driver report. Pure translation: the web
// backend feeds it events and hands its results to the machine.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/backend.h"
#include "platform/window/pc_keyboard.h"

namespace pc::web {

// The USB usage of the key a DOM `code` names ("KeyA" -> 0x04, "ArrowUp" ->
// 0x52), or 0 for a name the PC keyboard has no key for.
int usb_usage_of_dom_code(std::string_view code);

// The modifier state a DOM event carries (shiftKey, ctrlKey, altKey, and
// getModifierState for the three locks).
struct DomKeyFlags {
    bool shift = false, ctrl = false, alt = false;
    bool caps_lock = false, num_lock = false, scroll_lock = false;
};

// What one key event gives the PC.
struct PcKeyEvent {
    std::optional<std::uint16_t> word;  // a key word for the BIOS buffer
    std::uint8_t shift_state = 0;       // the shift-state byte after the event
};

class DomInput {
public:
    // A keydown (down) or keyup of the key at code. The DOM's flags say
    // whether some Shift, Ctrl or Alt is held; which one (left or right)
    // comes from the modifier keys seen going down and up, so that a key
    // let go while the page had no focus is not held for ever.
    PcKeyEvent key(bool down, std::string_view code, const DomKeyFlags& flags, bool repeat);

    // The shift-state byte for these flags alone (the page got the focus
    // back, with keys let go meanwhile).
    std::uint8_t shift_state(const DomKeyFlags& flags);

    // A pointer at pixel (x, y) of the screen shown (640x400 text or
    // 640x480 graphics), with the DOM's `buttons` mask (1 left, 2 right,
    // 4 middle).
    static MouseReport mouse(int x, int y, int dom_buttons, bool graphics_shown);

private:
    win::HostModifiers modifiers(const DomKeyFlags& flags);

    win::PcKeyboard keyboard_;
    // Which Shift, Ctrl and Alt keys are held (its locks are not used:
    // each event's flags give them).
    win::HostModifiers held_;
};

}  // namespace pc::web
