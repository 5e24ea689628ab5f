// A headless backend for tests: keys come from a script, time is an emulated
// clock that jumps to each deadline at once, and every frame and tone is
// recorded.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace pc {

// Thrown when the program waits for a key and the script has none left.
struct ScriptEnded {};

struct RecordedFrame {
    std::int64_t time_us;
    ScreenCells cells;
    Cursor cursor;
};

struct RecordedTone {
    std::int64_t start_us;
    int hz;
    std::int64_t length_us;  // -1 while still sounding
};

class ScriptedBackend : public Backend {
public:
    // A key without a time stamp is pressed as soon as the program waits for
    // input with an empty keyboard buffer; one with a stamp is pressed when
    // the emulated clock reaches it.
    ScriptedBackend& key(std::uint16_t key_word, std::optional<std::int64_t> at_us = std::nullopt);
    ScriptedBackend& keys(std::initializer_list<std::uint16_t> key_words);
    // Each character of text as the key word of a US keyboard ("\r" or "\n" = Enter).
    ScriptedBackend& type(const std::string& text);
    ScriptedBackend& type_line(const std::string& text) { return type(text + "\r"); }

    void record_frames(bool on) { record_frames_ = on; }

    const std::vector<RecordedFrame>& frames() const { return frames_; }
    const std::vector<RecordedTone>& tones() const { return tones_; }
    std::size_t keys_left() const { return script_.size(); }
    int current_tone() const { return tone_hz_; }

    void present(const FrameView& frame) override;
    void wait(std::int64_t deadline_us) override;
    std::int64_t now_us() override { return now_us_; }
    void tone(int hz) override;

private:
    struct ScriptKey {
        std::uint16_t word;
        std::optional<std::int64_t> at_us;
    };
    bool deliver_due_keys();

    std::deque<ScriptKey> script_;
    std::vector<RecordedFrame> frames_;
    std::vector<RecordedTone> tones_;
    std::int64_t now_us_ = 0;
    int tone_hz_ = 0;
    bool record_frames_ = true;
};

}  // namespace pc
