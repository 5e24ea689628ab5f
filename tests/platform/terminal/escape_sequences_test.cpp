/*
 * Feeds the decoder the bytes that follow an ESC and checks the status it returns, plus the key
 * word where the sequence is whole. Incomplete asks the caller for more bytes, NotASequence leaves
 * the input as ordinary keys, and Complete ends the sequence. Complete with word 0 means the bytes
 * are consumed but yield no key.
 */
#include "platform/terminal/escape_sequences.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard/key_codes.h"

namespace {

using pc::EscapeDecoding;

struct SequenceCase {
    const char* after_esc;
    // Scan code in the high byte, character in the low one: "Ox" gives 0x4838, scan code 0x48 with
    // '8' (0x38).
    std::uint16_t word;
};

TEST(EscapeSequences, WholeSequences) {
    const SequenceCase cases[] = {
        // xterm cursor keys, normal and application mode
        {"[A", pc::key::Up}, {"[B", pc::key::Down}, {"[C", pc::key::Right}, {"[D", pc::key::Left},
        {"OA", pc::key::Up}, {"OD", pc::key::Left}, {"[H", pc::key::Home}, {"OF", pc::key::End},
        // F1-F4 as SS3 (xterm), CSI ~ (VT220, rxvt), CSI [ (Linux console)
        {"OP", pc::key::F1}, {"OQ", pc::key::F2}, {"OR", pc::key::F3}, {"OS", pc::key::F4},
        {"[11~", pc::key::F1}, {"[14~", pc::key::F4}, {"[15~", pc::key::F5}, {"[17~", pc::key::F6},
        {"[21~", pc::key::F10}, {"[23~", 0x8500}, {"[24~", 0x8600},
        {"[[A", pc::key::F1}, {"[[E", pc::key::F5},
        // editing keys
        {"[1~", pc::key::Home}, {"[7~", pc::key::Home}, {"[2~", pc::key::Ins}, {"[3~", pc::key::Del},
        {"[4~", pc::key::End}, {"[8~", pc::key::End}, {"[5~", pc::key::PgUp}, {"[6~", pc::key::PgDn},
        // with modifiers: 2 Shift, 3 Alt, 5 Ctrl
        {"[1;5A", 0x8D00}, {"[1;5D", 0x7300}, {"[1;2A", pc::key::Up}, {"[1;3C", 0x9D00},
        {"[1;2P", 0x5400}, {"[1;5S", 0x6100}, {"[15;2~", 0x5800}, {"[3;5~", 0x9300}, {"O2P", 0x5400},
        {"[Z", 0x0F00},
        // keypad in application mode
        {"Ox", 0x4838}, {"Op", 0x5230}, {"OM", pc::key::Enter}, {"Ok", 0x4E2B}, {"OE", 0x4C00},
        // well formed, but no PC key: swallowed whole
        {"[999q", 0}, {"[?1;2c", 0}, {"[9~", 0}, {"[3A", 0}, {"Oz", 0}, {"[[Z", 0},
    };
    for (const SequenceCase& c : cases) {
        const EscapeDecoding d = pc::decode_escape_sequence(c.after_esc);
        EXPECT_EQ(d.status, EscapeDecoding::Complete) << c.after_esc;
        EXPECT_EQ(d.key_word, c.word) << c.after_esc;
    }
}

TEST(EscapeSequences, EveryPrefixOfASequenceAsksForMore) {
    for (const std::string seq : {"[1;5A", "[15;2~", "O2P", "[[A"}) {
        // Starts at the empty string and stops one short of the whole: "[[A" is tried as "", "["
        // and "[[".
        for (std::size_t n = 0; n < seq.size(); ++n)
            EXPECT_EQ(pc::decode_escape_sequence(seq.substr(0, n)).status, EscapeDecoding::Incomplete)
                << seq.substr(0, n);
    }
}

TEST(EscapeSequences, EscFollowedByOrdinaryInputIsNoSequence) {
    // A control byte breaks a sequence even after a valid start, as in "[1" followed by 0x01.
    for (const char* after : {"y", "1", " ", "\x1b", "[\r", "[1\x01", "O\x01"})
        EXPECT_EQ(pc::decode_escape_sequence(after).status, EscapeDecoding::NotASequence) << after;
}

TEST(EscapeSequences, ARunawaySequenceEnds) {
    // One character over the limit and no final byte; answering Incomplete here would keep a
    // caller waiting for ever.
    const std::string endless = "[" + std::string(pc::kMaxEscapeSequence, '1');
    EXPECT_EQ(pc::decode_escape_sequence(endless).status, EscapeDecoding::Complete);
    EXPECT_EQ(pc::decode_escape_sequence(endless).key_word, 0);
}

TEST(EscapeSequences, HugeParametersAreNoKey) {
    // Twenty nines exceed 64 bits, so a wrapped number must not pass for a real key.
    const EscapeDecoding d = pc::decode_escape_sequence("[99999999999999999999~");
    EXPECT_EQ(d.status, EscapeDecoding::Complete);
    EXPECT_EQ(d.key_word, 0);
}

}  // namespace
