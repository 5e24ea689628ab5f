// Reads what the terminal sends through curses (characters in the locale's
// encoding, function keys as curses decodes them from terminfo) and hands it
// to the key decoder with the time it came, which turns it into PC key words.
#pragma once
#include <cstdint>

#include "platform/backend.h"
#include "platform/terminal/key_decoder.h"

struct _win_st;  // curses' WINDOW

namespace pc::terminal {

struct InputReport {
    bool read_something = false;  // curses handed over input, even if no key came of it
    bool keys = false;            // key words went into the keyboard buffer
    bool resized = false;         // the terminal changed size
    bool interrupt = false;       // Ctrl+C was typed
    bool mouse = false;           // a mouse event came (handed to the mouse)
};

class CursesMouse;

class CursesKeyboard {
public:
    explicit CursesKeyboard(std::int64_t esc_delay_us);
    ~CursesKeyboard();
    CursesKeyboard(const CursesKeyboard&) = delete;
    CursesKeyboard& operator=(const CursesKeyboard&) = delete;

    // Takes everything that is ready, without waiting, as arrived at now_us.
    // Key words go to the sink when deliver is set and are dropped
    // otherwise.
    InputReport read_available(std::int64_t now_us, bool deliver, EventSink& sink);

    // Where mouse events go (none: they are dropped).
    void set_mouse(CursesMouse* mouse) { mouse_ = mouse; }

    // When the decoder lets a held Esc go if nothing else comes (the wait
    // must end by then and call read_available again); INT64_MAX for never.
    std::int64_t deadline_us() const { return decoder_.deadline_us(); }

private:
    // Input is read through a pad: reading through a window would let curses
    // refresh that window over what the painter sent.
    _win_st* input_ = nullptr;
    KeyDecoder decoder_;
    CursesMouse* mouse_ = nullptr;
};

}  // namespace pc::terminal
