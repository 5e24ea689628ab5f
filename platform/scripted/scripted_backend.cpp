/*
 * Plays a queue of keys and mouse reports against a simulated clock, and can record the frames and
 * tones the program produces. Builder calls append events; wait moves the clock to a stamped event
 * or the deadline and delivers what is due, without sleeping. Events leave the queue in order, so
 * a stamped event cannot overtake an unstamped one held back before it.
 */
#include "platform/scripted/scripted_backend.h"

#include <algorithm>

#include "platform/keyboard/key_codes.h"

namespace pc {

ScriptedBackend& ScriptedBackend::key(std::uint16_t key_word, std::optional<std::int64_t> at_us) {
    script_.push_back({std::nullopt, key_word, at_us});
    return *this;
}

ScriptedBackend& ScriptedBackend::keys(std::initializer_list<std::uint16_t> key_words) {
    for (auto k : key_words) key(k);
    return *this;
}

ScriptedBackend& ScriptedBackend::type(const std::string& text) {
    for (unsigned char ch : text) {
        std::uint16_t word = ch == '\n' ? key::Enter : key_word_for_char(ch);
        // A character with no key word is queued as its bare byte value.
        key(word ? word : static_cast<std::uint16_t>(ch));
    }
    return *this;
}

ScriptedBackend& ScriptedBackend::mouse(const MouseReport& report, std::optional<std::int64_t> at_us) {
    script_.push_back({report, 0, at_us});
    has_mouse_ = true;
    return *this;
}

std::size_t ScriptedBackend::keys_left() const {
    return static_cast<std::size_t>(
        std::count_if(script_.begin(), script_.end(), [](const ScriptEvent& e) { return !e.mouse; }));
}

std::size_t ScriptedBackend::mouse_reports_left() const { return script_.size() - keys_left(); }

bool ScriptedBackend::same_frame(const RecordedFrame& recorded, const FrameView& frame) {
    if (recorded.cells != frame.cells || !(recorded.cursor == frame.cursor) ||
        !(recorded.pointer == frame.pointer))
        return false;
    if (!frame.pixels) return !recorded.pixels;
    return recorded.pixels && *recorded.pixels == *frame.pixels;
}

void ScriptedBackend::present(const FrameView& frame) {
    if (!record_frames_) return;
    if (!frames_.empty() && same_frame(frames_.back(), frame)) {
        frames_.back().last_presented_us = now_us_;
        return;
    }
    RecordedFrame recorded{now_us_, now_us_, frame.cells, frame.cursor, nullptr, frame.pointer};
    if (frame.pixels) {
        // An unchanged picture shares the previous frame's buffer, so it is not copied again.
        const auto& last = frames_.empty() ? nullptr : frames_.back().pixels;
        recorded.pixels = last && *last == *frame.pixels
                              ? last
                              : std::make_shared<const std::vector<std::uint8_t>>(*frame.pixels);
    }
    frames_.push_back(std::move(recorded));
}

// Delivers what is due: stamped events whose time has come, and the next
// unstamped one when the program has taken every key pressed so far.
bool ScriptedBackend::deliver_due_events() {
    bool delivered = false;
    while (!script_.empty()) {
        const ScriptEvent next = script_.front();
        // An unstamped key sets keys_waiting_, so a second unstamped one stays queued until a
        // later wait reports the keys taken.
        if (next.at_us ? *next.at_us > now_us_ : keys_waiting_) break;
        script_.pop_front();
        delivered = true;
        if (!next.mouse) {
            events().key(next.word);
            keys_waiting_ = true;
            continue;
        }
        events().mouse(*next.mouse);
        if (!next.at_us) break;  // one unstamped report per wait or poll
    }
    return delivered;
}

void ScriptedBackend::wait(std::int64_t deadline_us, const WaitView& view) {
    keys_waiting_ = view.keys_waiting;
    if (deliver_due_events() || deadline_us <= now_us_) return;
    // From 100 with a deadline of 400, an event stamped 250 stops the clock at 250 and wait
    // returns early; one stamped 400 is delivered below.
    if (!script_.empty() && script_.front().at_us && *script_.front().at_us < deadline_us) {
        now_us_ = *script_.front().at_us;
        deliver_due_events();
        return;
    }
    // With nothing deliverable and no deadline, there is no time to advance to.
    if (deadline_us == kNoDeadline) throw ScriptEnded{};
    now_us_ = deadline_us;
    deliver_due_events();
}

void ScriptedBackend::tone(int hz) {
    // A length of -1 marks a tone still sounding: 440 Hz at 1000, then 0 at 1500, gives it a
    // length of 500.
    if (tone_hz_ > 0 && !tones_.empty() && tones_.back().length_us < 0)
        tones_.back().length_us = now_us_ - tones_.back().start_us;
    tone_hz_ = hz > 0 ? hz : 0;
    if (tone_hz_ > 0) tones_.push_back({now_us_, tone_hz_, -1});
}

}  // namespace pc
