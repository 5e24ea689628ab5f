// The only door between the emulated PC and the world, one way in each
// direction, so that a backend never reaches into the machine and the
// machine never knows which backend it runs on:
//
//   platform -> backend  (Backend): the frame to show (text cells and cursor,
//     or the graphics screen's pixels, and the pointer), and at each wait
//     what the backend must know of the machine (WaitView: whether a program
//     wants the mouse, whether it has read the last change of the buttons).
//     A backend learns nothing else of the machine.
//   backend -> platform  (EventSink): what happened outside (key words, the
//     shift state of the keys held, mouse reports, a resize, the end of the
//     program from outside). The machine implements the sink; a backend
//     only calls it, so its event translation can be tested with a fake sink
//     and synthetic events.
//
// A backend includes this header and none of the machine's: no device
// state, no accessor.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/graphics_size.h"
#include "platform/video/text_cells.h"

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
    // The graphics screen while it is on (kGraphicsWidth x kGraphicsHeight
    // bytes of colour 0..15, row after row), else null.
    const std::vector<std::uint8_t>* pixels = nullptr;
    PointerView pointer{};
    // The pointer is in the cells or pixels already, as the mouse driver
    // draws it (its cell inverted, or its shape): show them as they are.
    bool pointer_drawn = false;
    // The texts standing on the graphics screen (with pixels), for a
    // backend that shows them as characters; null for none.
    const std::vector<DrawnText>* texts = nullptr;
    // Where the pixels may differ from those of the frame presented before
    // (the same backend was handed every frame since): outside it they are
    // the same. The whole screen unless the platform knows better.
    PixelBox pixels_changed = kWholeGraphicsScreen;
    // The same row by row, when the platform knows it (its box is
    // pixels_changed); null: the box alone.
    const ChangedRows* pixels_changed_rows = nullptr;
};

// What a backend must know of the machine while it waits.
struct WaitView {
    // A program has reset the mouse driver: report the mouse (a terminal
    // leaves its own selection to the player otherwise).
    bool mouse_wanted = false;
    // The program has read the buttons since they last changed: a backend
    // holding more changes (a click that came as one event) may hand over
    // the next, and not before, or a poll between two status calls could
    // miss a press.
    bool mouse_status_read = true;
    // A key word is in the keyboard buffer, not taken yet.
    bool keys_waiting = false;
};

// Button bits as the mouse driver reports them.
enum MouseButtons : std::uint8_t { kMouseLeft = 0x01, kMouseRight = 0x02, kMouseMiddle = 0x04 };

// Where the pointer is and which buttons are held, reported whenever either
// changes. Positions outside the screen are clamped to its edge.
struct MouseReport {
    int row = 0, col = 0;      // text cell under the pointer
    int x_px = 0, y_px = 0;    // pixel of the 640 x 480 screen under it
    std::uint8_t buttons = 0;  // MouseButtons held
};

// Thrown by pc::exit(), and by a sink when the program is to end from
// outside: unwinds to the host entry, which hands the terminal back and
// returns the code.
struct ProgramExit {
    int code;
};

// Where a backend hands what happened. Implemented by the machine (and by
// tests that watch a backend's translation).
class EventSink {
public:
    // A key word (scan code << 8 | character). Keys that come while the
    // keyboard buffer is full wait behind it, in order, until the program
    // takes them; false only when one was refused even so (more than a
    // million keys left unread).
    virtual bool key(std::uint16_t key_word) = 0;
    // The BIOS shift-state byte as the keys held (and the host's lock keys)
    // make it. True when it differs from what the machine held.
    virtual bool shift_state(std::uint8_t flags) = 0;
    virtual void mouse(const MouseReport& report) = 0;
    // The player's view of the screen changed size. A PC program never
    // learns of it: the backend shows the frame it holds again.
    virtual void resized() = 0;
    // The program is to end from outside (the window closed, the terminal
    // gone, a stop signal) with this exit code. Never returns: after the sink
    // has noted it, ProgramExit unwinds out of the wait to the host entry,
    // which hands the terminal back.
    [[noreturn]] void closed(int exit_code) {
        note_closed(exit_code);
        throw ProgramExit{exit_code};
    }

protected:
    ~EventSink() = default;
    // What the sink does before the program unwinds; nothing by default.
    virtual void note_closed(int /*exit_code*/) {}
};

class Backend {
public:
    virtual ~Backend() = default;

    // Where this backend hands its events from now on. The platform connects
    // the machine's sink when the backend is set; a backend that wraps
    // another passes it on.
    virtual void connect(EventSink& sink) { sink_ = &sink; }

    // Show this frame. Called only when the program is about to wait
    // (key read, kbhit, delay), so a repaint between two waits is never
    // seen half done.
    virtual void present(const FrameView& frame) = 0;

    // Block until input arrives or the monotonic clock reaches deadline_us
    // (a deadline at or before now() polls once; kNoDeadline waits for input
    // only). What arrives goes to the connected sink. Must not spin.
    // Ends through the sink's closed() when the program is to end from
    // outside; the scripted backend throws ScriptEnded.
    virtual void wait(std::int64_t deadline_us, const WaitView& view) = 0;

    // Monotonic time in microseconds.
    virtual std::int64_t now_us() = 0;

    // Speaker: a square wave of hz, or silence for hz <= 0.
    virtual void tone(int hz) = 0;

    // Whether this backend can report a pointing device at all.
    virtual bool has_mouse() const { return false; }

protected:
    // The connected sink; a backend never connected aborts with a message.
    EventSink& events() const;

private:
    EventSink* sink_ = nullptr;
};

constexpr std::int64_t kNoDeadline = INT64_MAX;

// The backend the program runs on; set once by the host entry (or a test),
// which connects the machine's sink to it.
void set_backend(Backend* backend);
Backend& backend();

}  // namespace pc
