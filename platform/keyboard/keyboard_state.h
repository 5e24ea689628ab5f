// The BIOS keyboard's state: the buffer of key words (with the keys waiting
// behind it) and the shift-state byte.
#pragma once
#include <cstdint>

#include "platform/keyboard/key_queue.h"

namespace pc {

struct KeyboardState {
    KeyQueue keys;           // scan code << 8 | character, oldest first
    std::uint8_t flags = 0;  // the keyboard flag byte at 0040:0017
};

// The machine's keyboard.
KeyboardState& keyboard_state();

}  // namespace pc
