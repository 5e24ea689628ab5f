#include "platform/keyboard/keyboard.h"


#include "platform/backend.h"
#include "platform/console/console_state.h"
#include "platform/console/poll_pacing.h"
#include "platform/machine.h"
#include "platform/machine_events.h"

namespace pc {
namespace {
std::deque<std::uint16_t>& buffer() { return machine().keyboard.buffer; }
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

std::uint8_t& keyboard_flags() { return machine().keyboard.flags; }

std::optional<std::uint16_t> poll_key() {
    poll_input();
    return peek_key();
}

void wait_until_key() {
    end_poll_run();
    present_screen();
    while (buffer().empty()) wait_for_events(kNoDeadline);
}

std::uint16_t wait_key_word() {
    // A key read here supersedes a scan code that getch() still owes for an
    // earlier key, so that code never surfaces later as a stray key.
    pending_scan_code() = 0;
    wait_until_key();
    return *pop_key();
}

}  // namespace pc
