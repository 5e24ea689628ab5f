// Key sequences of xterm-like terminals (CSI and SS3 forms, and the Linux
// console's F1-F5), decoded without terminfo. The key decoder falls back on
// this when a sequence reaches it that curses did not match (a TERM that does
// not match the terminal, a modified key terminfo lacks, a sequence split on a
// slow line), so that such a key arrives as one key and not as Esc plus stray
// characters.
#pragma once
#include <cstdint>
#include <string_view>

namespace pc {

struct EscapeDecoding {
    enum Status {
        Incomplete,    // a sequence so far: more characters are needed
        Complete,      // a whole sequence; key_word 0 when no PC key matches it
        NotASequence,  // Esc was a key of its own, followed by ordinary input
    };
    Status status;
    std::uint16_t key_word = 0;
};

// after_esc: the characters that followed an Esc, so far.
EscapeDecoding decode_escape_sequence(std::string_view after_esc);

// The longest sequence the decoder waits for before it gives up on it.
constexpr std::size_t kMaxEscapeSequence = 32;

}  // namespace pc
