// Everything a terminal sends, from the bytes as they are read: function
// keys by their terminfo strings, mouse reports, and characters in the
// locale's encoding, made into PC key words (through the key decoder, which
// holds a lone Esc for its delay and makes Esc + key into Alt + key) and
// mouse events.
//
// Bytes that may begin more than they are so far (the start of a key
// string, an escape sequence or a mouse report, part of a multibyte
// character) are held until the rest comes or the Esc delay passes with
// nothing more to read; then they are taken for what they are: characters,
// or nothing for a broken mouse report or a broken character. Bytes that
// decode to no character are dropped: they never end anything.
// No curses is needed here: the terminal layer feeds it, the tests too.
#pragma once
#include <cwchar>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_strings.h"
#include "platform/terminal/mouse_tracker.h"

namespace pc::terminal {

class TerminalInput {
public:
    // keys: the terminal's key strings (without its mouse's); old_mouse:
    // whether the terminal reports the mouse in the older encoding (its
    // terminfo's kmous is ESC [ M). SGR reports are always recognised.
    TerminalInput(KeyStrings keys, bool old_mouse, std::int64_t esc_delay_us = kEscDelayUs);

    // Bytes read at now_us.
    void feed(std::string_view bytes, std::int64_t now_us);
    // There is nothing more to read at now_us (a poll said so): what was
    // held past its delay is taken for what it is. Only then: bytes read
    // late (the program was busy) still join what they follow.
    void idle(std::int64_t now_us);
    // When idle() must next be called; INT64_MAX when nothing is held.
    std::int64_t deadline_us() const;

    // The key words decoded so far, oldest first; empties the list.
    std::vector<std::uint16_t> take_keys() { return keys_.take_keys(); }
    // The same into `into`, whose room the decoder keeps using (nothing allocated).
    void take_keys(std::vector<std::uint16_t>& into) { keys_.take_keys(into); }
    // Whether Ctrl+C was typed since the last call.
    bool take_interrupt() { return keys_.take_interrupt(); }
    // The mouse events decoded so far, oldest first; empties the list.
    std::vector<MouseEvent> take_mouse();

private:
    // Decodes what is pending; with `flush`, what could still grow is taken as it is.
    void decode(bool flush);
    // One character (or nothing) from the front of `rest`; the bytes used,
    // 0 when a character is begun but not whole (and not flushing).
    std::size_t character(std::string_view rest, bool flush);

    KeyStrings strings_;
    bool old_mouse_;
    std::int64_t esc_delay_us_;
    KeyDecoder keys_;
    std::string pending_;        // read, not decoded yet
    std::int64_t arrived_us_ = 0;  // when the last bytes came
    std::mbstate_t shift_{};     // the multibyte decoder's state between characters
    bool dropping_report_ = false;  // the rest of a report too long to be one is still coming
    std::vector<MouseEvent> mouse_;
};

}  // namespace pc::terminal
