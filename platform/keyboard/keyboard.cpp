#include "platform/keyboard/keyboard.h"


namespace pc {
namespace {
KeyQueue& keys() { return keyboard_state().keys; }
}  // namespace

bool push_key(std::uint16_t key_word) { return keys().push(key_word); }

bool key_waiting() { return !keys().empty(); }

std::optional<std::uint16_t> peek_key() { return keys().peek(); }

std::optional<std::uint16_t> pop_key() { return keys().pop(); }

void clear_keys() { keys().clear(); }

std::uint8_t& keyboard_flags() { return keyboard_state().flags; }

}  // namespace pc
