// The BIOS keyboard: a buffer of 16-bit key words (scan code << 8 | character)
// and the shift-state byte at 0040:0017.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard_state.h"

namespace pc {

// A key word arrives (through the machine's sink). While the BIOS buffer is
// full it waits behind it (see KeyQueue); false only when it was refused.
bool push_key(std::uint16_t key_word);

// True when a key word is waiting.
bool key_waiting();
// Removes and returns the next key word, if any. (The waits for a key are
// the waiting policy's: platform/waiting/.)
std::optional<std::uint16_t> pop_key();
std::optional<std::uint16_t> peek_key();
// Forgets every key typed ahead, those waiting behind the buffer too.
void clear_keys();

// The BIOS keyboard flag byte (0040:0017).
std::uint8_t& keyboard_flags();

}  // namespace pc
