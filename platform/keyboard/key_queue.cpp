/*
 * Keeps key words in arrival order across two queues: push fills buffer_ and then waiting_, and
 * pop takes from buffer_ and refills it from waiting_.
 */
#include "platform/keyboard/key_queue.h"

#include "platform/hot_path.h"

namespace pc {

KeyQueue::KeyQueue(std::size_t buffer_size, std::size_t waiting_limit)
    : buffer_size_(buffer_size), waiting_limit_(waiting_limit) {}

PC_HOT_PATH bool KeyQueue::push(std::uint16_t key_word) {
    if (buffer_.size() < buffer_size_) {
        buffer_.push_back(key_word);
        return true;
    }
    if (waiting_.size() >= waiting_limit_) return false;
    waiting_.push_back(key_word);
    return true;
}

std::optional<std::uint16_t> KeyQueue::peek() const {
    if (buffer_.empty()) return std::nullopt;
    return buffer_.front();
}

PC_HOT_PATH std::optional<std::uint16_t> KeyQueue::pop() {
    if (buffer_.empty()) return std::nullopt;
    const std::uint16_t key_word = buffer_.front();
    buffer_.pop_front();
    // One key moves up for each one taken, so waiting_ holds keys only while buffer_ is full, and
    // push cannot let a new key overtake an older one.
    if (!waiting_.empty()) {
        buffer_.push_back(waiting_.front());
        waiting_.pop_front();
    }
    return key_word;
}

void KeyQueue::clear() {
    buffer_.clear();
    waiting_.clear();
}

}  // namespace pc
