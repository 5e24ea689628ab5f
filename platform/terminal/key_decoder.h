// Turns what a terminal sends into PC key words, with the time each piece
// arrived: characters (as the terminal library decoded them from the locale's
// encoding) and function keys (by the name the terminal library gives them).
//
// An Esc is held back for a short delay, since it may begin more than itself:
//   - nothing follows within the delay: it was the Esc key;
//   - a printable character follows within the delay: Alt with that key, as
//     a terminal sends it (the PC's Alt key word: scan code, character 0);
//   - '[' or 'O' follows: a sequence the terminal library did not know (a
//     TERM that does not match the terminal, a sequence split on a slow
//     line), decoded here so that it still becomes one key.
// No curses is needed here: the terminal layer feeds it, the tests too.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::terminal {

// How long an Esc waits for what may follow it, in microseconds. Long enough
// for the rest of a sequence or an Alt key sent in one burst, short enough
// that a lone Esc answers at once.
constexpr std::int64_t kEscDelayUs = 25000;

class KeyDecoder {
public:
    explicit KeyDecoder(std::int64_t esc_delay_us = kEscDelayUs) : esc_delay_us_(esc_delay_us) {}

    // A character the terminal sent, read at now_us.
    void character(char32_t ch, std::int64_t now_us);
    // A function key the terminal library decoded, by its name ("KEY_UP",
    // "KEY_F(3)", "kLFT5", ...). An Esc held before it was a key of its own.
    void named_key(std::string_view name);
    // Nothing more has arrived by now_us: a held Esc whose delay is over is
    // let go.
    void idle(std::int64_t now_us);

    // When idle() must next be called to let a held Esc go; INT64_MAX when
    // nothing is held.
    std::int64_t deadline_us() const;

    // The key words decoded so far, oldest first; empties the list.
    std::vector<std::uint16_t> take_keys();
    // The same, into `into` (what it held is dropped): a caller that keeps
    // `into` from call to call lends the decoder its room, so that taking
    // a key allocates nothing.
    void take_keys(std::vector<std::uint16_t>& into);
    // Whether Ctrl+C was typed since the last call.
    bool take_interrupt();

private:
    void plain_character(char32_t ch);
    void after_escape(char32_t ch);
    void in_sequence(char32_t ch);
    void let_go();
    void emit(std::uint16_t word);

    std::int64_t esc_delay_us_;
    bool holding_ = false;          // an Esc (and maybe the start of a sequence) is held
    std::u32string held_;           // what followed the held Esc
    std::int64_t last_byte_us_ = 0; // when the last held piece arrived
    std::vector<std::uint16_t> keys_;
    bool interrupt_ = false;
};

// The key word of Alt held with the key that types this printable ASCII
// character: its scan code with character 0 (the digit row and - = have
// scan codes of their own under Alt); 0 for other characters.
std::uint16_t alt_key_word(char ch);

}  // namespace pc::terminal
