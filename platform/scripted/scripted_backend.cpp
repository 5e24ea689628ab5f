#include "platform/scripted/scripted_backend.h"

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"

namespace pc {

ScriptedBackend& ScriptedBackend::key(std::uint16_t key_word, std::optional<std::int64_t> at_us) {
    script_.push_back({key_word, at_us});
    return *this;
}

ScriptedBackend& ScriptedBackend::keys(std::initializer_list<std::uint16_t> key_words) {
    for (auto k : key_words) key(k);
    return *this;
}

ScriptedBackend& ScriptedBackend::type(const std::string& text) {
    for (unsigned char ch : text) {
        std::uint16_t word = ch == '\n' ? key::Enter : key_word_for_char(ch);
        key(word ? word : static_cast<std::uint16_t>(ch));
    }
    return *this;
}

void ScriptedBackend::present(const FrameView& frame) {
    if (record_frames_) frames_.push_back({now_us_, frame.cells, frame.cursor});
}

// Presses the keys that are due: stamped keys whose time has come, and the
// next unstamped key when the program has taken every key pressed so far.
bool ScriptedBackend::deliver_due_keys() {
    bool delivered = false;
    while (!script_.empty()) {
        const ScriptKey& next = script_.front();
        if (next.at_us ? *next.at_us > now_us_ : key_waiting()) break;
        push_key(next.word);
        script_.pop_front();
        delivered = true;
    }
    return delivered;
}

void ScriptedBackend::wait(std::int64_t deadline_us) {
    if (deliver_due_keys() || deadline_us <= now_us_) return;
    if (!script_.empty() && script_.front().at_us && *script_.front().at_us < deadline_us) {
        now_us_ = *script_.front().at_us;
        deliver_due_keys();
        return;
    }
    if (deadline_us == kNoDeadline) throw ScriptEnded{};
    now_us_ = deadline_us;
    deliver_due_keys();
}

void ScriptedBackend::tone(int hz) {
    if (tone_hz_ > 0 && !tones_.empty() && tones_.back().length_us < 0)
        tones_.back().length_us = now_us_ - tones_.back().start_us;
    tone_hz_ = hz > 0 ? hz : 0;
    if (tone_hz_ > 0) tones_.push_back({now_us_, tone_hz_, -1});
}

}  // namespace pc
