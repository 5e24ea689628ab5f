// The BIOS keyboard: a buffer of 16-bit key words (scan code << 8 | character)
// and the shift-state byte at 0040:0017.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard_state.h"

namespace pc {

// A key word arrives (through the machine's sink). Returns false when the
// buffer was full.
bool push_key(std::uint16_t key_word);

// True when a key word is waiting (does not wait, does not present).
bool key_waiting();
// Removes and returns the next key word, if any (does not wait).
std::optional<std::uint16_t> pop_key();
std::optional<std::uint16_t> peek_key();
void clear_keys();

// The BIOS keyboard flag byte (0040:0017).
std::uint8_t& keyboard_flags();

// One paced poll (see poll_input: presents, lets the backend deliver what has
// arrived, and in a run of nothing but polls waits out the frame), then
// peeks at the next key word.
std::optional<std::uint16_t> poll_key();

// Blocking services: present, then wait (without spinning) until a key is there.
std::uint16_t wait_key_word();   // removes it
void wait_until_key();           // leaves it in the buffer

}  // namespace pc
