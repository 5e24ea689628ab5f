// The only door between the emulated PC and the world. A backend presents
// the screen, delivers key words, tells the time and sounds the speaker.
#pragma once
#include <cstdint>

#include "platform/screen_memory.h"

namespace pc {

// What the platform hands a backend to show.
struct FrameView {
    const ScreenCells& cells;
    Cursor cursor;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Show this frame. Called only when the program is about to wait
    // (key read, kbhit, delay), so a repaint between two waits is never
    // seen half done.
    virtual void present(const FrameView& frame) = 0;

    // Block until input arrives or the monotonic clock reaches deadline_us
    // (a deadline at or before now() polls once; kNoDeadline waits for input
    // only). Arriving key words go to pc::push_key(). Must not spin.
    // May throw ProgramExit (terminal closed, signal) or, in the scripted
    // backend, ScriptEnded.
    virtual void wait(std::int64_t deadline_us) = 0;

    // Monotonic time in microseconds.
    virtual std::int64_t now_us() = 0;

    // Speaker: a square wave of hz, or silence for hz <= 0.
    virtual void tone(int hz) = 0;
};

constexpr std::int64_t kNoDeadline = INT64_MAX;

// The backend the program runs on; set once by the executable's main (or a test).
void set_backend(Backend* backend);
Backend& backend();

// Thrown by pc::exit(): unwinds to the executable's main, which hands the
// terminal back and returns the code.
struct ProgramExit {
    int code;
};

}  // namespace pc
