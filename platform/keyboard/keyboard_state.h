// The BIOS keyboard's state: the buffer of key words and the shift-state byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

constexpr std::size_t kKeyBufferSize = 64;  // key words held; more are dropped

struct KeyboardState {
    std::deque<std::uint16_t> buffer;  // scan code << 8 | character, oldest first
    std::uint8_t flags = 0;            // the keyboard flag byte at 0040:0017
};

// The machine's keyboard.
KeyboardState& keyboard_state();

}  // namespace pc
