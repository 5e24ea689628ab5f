// A headless backend for tests: keys and mouse reports come from a script,
// time is an emulated clock that jumps to each deadline at once, and every
// frame and tone is recorded.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace pc {

// Thrown when the program waits for a key and the script has none left.
struct ScriptEnded {};

// One frame as the program presented it. A frame the same as the one before
// (cells, cursor, graphics pixels, pointer) is not recorded again: the
// recorded one notes when it was last presented instead.
struct RecordedFrame {
    std::int64_t time_us;            // first presented
    std::int64_t last_presented_us;  // last presented unchanged
    ScreenCells cells;
    Cursor cursor;
    // The graphics screen while it is on, else null. Frames that show the
    // same pixels share one copy, so that a long run of frames that only
    // move the pointer or the text costs no picture each.
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    PointerView pointer;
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

    // A mouse report, in script order with the keys. Without a stamp it
    // arrives when the program next waits or polls once the keys scripted
    // before it have been taken, one report per wait or poll (so that a
    // press and its release are both seen); with one, when the clock
    // reaches it. Scripting one gives the backend a mouse.
    ScriptedBackend& mouse(const MouseReport& report, std::optional<std::int64_t> at_us = std::nullopt);
    void set_has_mouse(bool on) { has_mouse_ = on; }

    void record_frames(bool on) { record_frames_ = on; }

    const std::vector<RecordedFrame>& frames() const { return frames_; }
    const std::vector<RecordedTone>& tones() const { return tones_; }
    std::size_t keys_left() const;         // scripted keys not pressed yet
    std::size_t mouse_reports_left() const;  // scripted mouse reports not delivered yet
    int current_tone() const { return tone_hz_; }

    void present(const FrameView& frame) override;
    void wait(std::int64_t deadline_us, const WaitView& view) override;
    std::int64_t now_us() override { return now_us_; }
    void tone(int hz) override;
    bool has_mouse() const override { return has_mouse_; }

private:
    struct ScriptEvent {
        std::optional<MouseReport> mouse;  // a mouse report, else the key word
        std::uint16_t word = 0;
        std::optional<std::int64_t> at_us;
    };
    bool deliver_due_events();
    static bool same_frame(const RecordedFrame& recorded, const FrameView& frame);

    std::deque<ScriptEvent> script_;
    std::vector<RecordedFrame> frames_;
    std::vector<RecordedTone> tones_;
    std::int64_t now_us_ = 0;
    int tone_hz_ = 0;
    bool keys_waiting_ = false;  // the machine holds a key the program has not taken
    bool record_frames_ = true;
    bool has_mouse_ = false;
};

}  // namespace pc
