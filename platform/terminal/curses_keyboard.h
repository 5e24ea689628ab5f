// Turns what the terminal sends into PC key words: function keys as curses
// decodes them from terminfo, sequences terminfo does not list through the
// xterm decoder, characters through the US keyboard table (and code page 437
// for typed letters beyond ASCII).
#pragma once
#include <cstdint>
#include <string>

namespace pc::terminal {

struct InputReport {
    bool read_something = false;  // curses handed over input, even if no key came of it
    bool keys = false;            // key words went into the keyboard buffer
    bool resized = false;         // the terminal changed size
    bool interrupt = false;       // Ctrl+C was typed
};

class CursesKeyboard {
public:
    // Takes everything that is ready, without waiting (beyond the short wait
    // that tells a lone Esc from the start of a sequence). Key words go to
    // pc::push_key() when deliver is set and are dropped otherwise.
    InputReport read_available(bool deliver);

private:
    void on_function_key(int code);
    void on_character(wchar_t ch);
    void on_escape();
    void emit(std::uint16_t key_word);

    InputReport report_;
    bool deliver_ = true;
};

}  // namespace pc::terminal
