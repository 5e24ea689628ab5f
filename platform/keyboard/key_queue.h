// The key words on their way to the program. The BIOS buffer holds
// kKeyBufferSize of them, as a PC's does; a key that arrives while it is
// full waits behind it, in order, and moves up as the program takes keys.
// So keys the terminal or the window has already delivered in one burst (a
// paste, with the Enter or Ctrl+Z at its end) are never lost. Only past
// kKeysWaitingLimit waiting keys is one refused, so that input nobody reads
// cannot take all the memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace pc {

constexpr std::size_t kKeyBufferSize = 64;            // key words the BIOS buffer holds
constexpr std::size_t kKeysWaitingLimit = 1u << 20;  // key words waiting behind it

class KeyQueue {
public:
    KeyQueue() = default;
    KeyQueue(std::size_t buffer_size, std::size_t waiting_limit);

    // Adds a key word at the end; false only when it was refused (the
    // buffer is full and the limit of waiting keys is reached).
    bool push(std::uint16_t key_word);
    // The oldest key word (in the BIOS buffer), if any.
    std::optional<std::uint16_t> peek() const;
    // Removes and returns the oldest key word; the oldest waiting one moves
    // into the buffer.
    std::optional<std::uint16_t> pop();
    bool empty() const { return buffer_.empty(); }
    // Forgets every key, those waiting too.
    void clear();

    std::size_t in_buffer() const { return buffer_.size(); }
    std::size_t waiting() const { return waiting_.size(); }

private:
    std::deque<std::uint16_t> buffer_;   // the BIOS buffer, oldest first
    std::deque<std::uint16_t> waiting_;  // delivered while it was full, oldest first
    std::size_t buffer_size_ = kKeyBufferSize;
    std::size_t waiting_limit_ = kKeysWaitingLimit;
};

}  // namespace pc
