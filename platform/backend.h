// The only door between the emulated PC and the world. A backend presents
// the screen, delivers key words, tells the time and sounds the speaker.
#pragma once
#include <cstdint>

#include "platform/graphics/graphics_state.h"
#include "platform/video/screen_memory.h"

namespace pc {

// The mouse pointer as the frame shows it: where it is, and whether the
// mouse driver shows it at all.
struct PointerView {
    bool shown = false;
    int row = 0, col = 0;    // text cell under it
    int x_px = 0, y_px = 0;  // pixel under it (graphics screen)
    friend bool operator==(const PointerView&, const PointerView&) = default;
};

// What the platform hands a backend to show: the text cells and cursor, or,
// while the graphics screen is on, its pixels instead; and the pointer.
struct FrameView {
    const ScreenCells& cells;
    Cursor cursor;
    const GraphicsState* graphics = nullptr;  // non-null while the graphics screen is on
    PointerView pointer{};
    // The pointer is in the cells or pixels already, as the mouse driver
    // draws it (its cell inverted, or its shape): show them as they are.
    bool pointer_drawn = false;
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
    // only). Arriving key words go to pc::push_key(), mouse reports to
    // pc::report_mouse(). Must not spin.
    // May throw ProgramExit (terminal closed, signal) or, in the scripted
    // backend, ScriptEnded.
    virtual void wait(std::int64_t deadline_us) = 0;

    // Monotonic time in microseconds.
    virtual std::int64_t now_us() = 0;

    // Speaker: a square wave of hz, or silence for hz <= 0.
    virtual void tone(int hz) = 0;

    // Whether this backend can report a pointing device at all.
    virtual bool has_mouse() const { return false; }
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
