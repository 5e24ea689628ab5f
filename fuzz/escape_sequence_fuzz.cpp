// Fuzzes the reader of key sequences that follow an Esc. Fed one character
// more at a time, as the key decoder feeds it, it reaches a verdict (a whole
// sequence, or none) within the longest sequence it waits for; it never
// reads beyond the text it is given (each prefix is its own heap block).
#include <cstdint>

#include "fuzz/exact_copy.h"
#include "fuzz/fuzz_check.h"
#include "platform/terminal/escape_sequences.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input at once, whatever its length.
    pc::decode_escape_sequence(fuzz::ExactCopy(data, size).view());

    // One character more at a time, up to the verdict.
    bool decided = false;
    for (std::size_t length = 0; length <= size && !decided; ++length) {
        const fuzz::ExactCopy prefix(data, length);
        const pc::EscapeDecoding d = pc::decode_escape_sequence(prefix.view());
        switch (d.status) {
        case pc::EscapeDecoding::Incomplete:
            check(d.key_word == 0);
            // The Esc and what follows it stay within the longest sequence.
            check(length <= pc::kMaxEscapeSequence);
            break;
        case pc::EscapeDecoding::Complete:
            check(length >= 2);  // an introducer and at least a final character
            decided = true;
            break;
        case pc::EscapeDecoding::NotASequence:
            check(d.key_word == 0 && length >= 1);
            decided = true;
            break;
        }
    }
    check(decided || size <= pc::kMaxEscapeSequence);
    return 0;
}
