// The terminal in curses' hands: set up for the emulated PC (alternate screen,
// raw keys without echo, hidden cursor) and handed back exactly as it was
// found when the session ends. Curses knows the terminal's strings (its key
// strings among them); the keyboard reads and decodes the keys itself, and
// the painter sends the frames itself.
#pragma once
#include <termios.h>

#include <cstdint>
#include <string>

#include "platform/terminal/text_colours.h"

struct screen;  // curses' SCREEN

namespace pc::terminal {

class CursesSession {
public:
    // Throws std::runtime_error when standard input and output are not a
    // terminal or the terminal type is unknown.
    CursesSession();
    ~CursesSession();
    CursesSession(const CursesSession&) = delete;
    CursesSession& operator=(const CursesSession&) = delete;

    ColourDepth depth() const { return depth_; }
    // How long a lone Esc is held for what may follow it: the user's ESCDELAY
    // (milliseconds, as curses reads it) when set, else the usual delay.
    std::int64_t esc_delay_us() const { return esc_delay_us_; }
    // Whether the locale's character set is UTF-8 (else: ASCII and line drawing).
    bool unicode() const { return unicode_; }

    // The terminal modes the program was started with.
    const termios& shell_modes() const { return shell_modes_; }
    // Bytes that undo the session on the terminal without curses' help
    // (normal attributes, visible cursor, keypad off, main screen), for a
    // crash handler.
    const std::string& restore_bytes() const { return restore_bytes_; }

    // Columns and rows of the terminal as last read.
    int columns() const;
    int rows() const;
    // Reads the terminal's size again (after SIGWINCH), and tells curses.
    void read_size();

private:
    ::screen* screen_ = nullptr;
    termios shell_modes_{};
    std::string restore_bytes_;
    ColourDepth depth_ = ColourDepth::Mono;
    std::int64_t esc_delay_us_ = 0;
    bool unicode_ = false;
};

}  // namespace pc::terminal
