/*
 * Forwards the keyboard calls to the one KeyQueue in the machine's keyboard state; keyboard_flags
 * returns a reference into that state, so writing through it changes the flag byte itself.
 */
#include "platform/keyboard/keyboard.h"

#include "platform/hot_path.h"


namespace pc {
namespace {
PC_HOT_PATH KeyQueue& keys() { return keyboard_state().keys; }
}  // namespace

PC_HOT_PATH bool push_key(std::uint16_t key_word) { return keys().push(key_word); }

PC_HOT_PATH bool key_waiting() { return !keys().empty(); }

std::optional<std::uint16_t> peek_key() { return keys().peek(); }

PC_HOT_PATH std::optional<std::uint16_t> pop_key() { return keys().pop(); }

void clear_keys() { keys().clear(); }

std::uint8_t& keyboard_flags() { return keyboard_state().flags; }

}  // namespace pc
