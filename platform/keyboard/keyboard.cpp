#include "platform/keyboard/keyboard.h"


namespace pc {
namespace {
std::deque<std::uint16_t>& buffer() { return keyboard_state().buffer; }
}  // namespace

bool push_key(std::uint16_t key_word) {
    if (buffer().size() >= kKeyBufferSize) return false;
    buffer().push_back(key_word);
    return true;
}

bool key_waiting() { return !buffer().empty(); }

std::optional<std::uint16_t> peek_key() {
    if (buffer().empty()) return std::nullopt;
    return buffer().front();
}

std::optional<std::uint16_t> pop_key() {
    if (buffer().empty()) return std::nullopt;
    std::uint16_t k = buffer().front();
    buffer().pop_front();
    return k;
}

void clear_keys() { buffer().clear(); }

std::uint8_t& keyboard_flags() { return keyboard_state().flags; }

}  // namespace pc
