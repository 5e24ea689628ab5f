// Fuzzes the terminal's key decoder with what a terminal may send and when:
// characters (bytes and wide characters), function-key names, and pauses of
// any length between them, the Esc delay itself chosen by the input. Each
// piece fed yields at most one key word, a held Esc is let go by its
// deadline, and nothing is held once the input has long ended.
#include <climits>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/terminal/key_decoder.h"

using fuzz::check;

namespace {

// Reads the input front to back; past its end every read gives 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // Esc delays from 0 to 510 ms (ESCDELAY allows up to 500).
    const std::int64_t esc_delay_us = std::int64_t{in.byte()} * 2000;
    pc::terminal::KeyDecoder decoder(esc_delay_us);
    std::int64_t now_us = 0;
    std::size_t pieces = 0, keys = 0;

    while (in.more()) {
        const std::uint8_t op = in.byte();
        // The pause before this piece: 0 to 63 ms, across the delay's end.
        now_us += std::int64_t{op >> 2} * 1000;
        switch (op & 3) {
        case 0:
        case 1:  // one byte, as the terminal library passes a character
            decoder.character(in.byte(), now_us);
            ++pieces;
            break;
        case 2: {  // a wide character, up to beyond Unicode's last
            char32_t ch = in.byte();
            ch = ch << 8 | in.byte();
            ch = ch << 8 | in.byte();
            decoder.character(ch & 0x1FFFFF, now_us);
            ++pieces;
            break;
        }
        case 3: {  // a function key by name, or only time passing
            const std::size_t length = in.byte() % 16;
            if (length == 0) {
                const std::int64_t deadline = decoder.deadline_us();
                check(deadline == INT64_MAX || deadline <= now_us + esc_delay_us);
                decoder.idle(now_us);
                if (deadline <= now_us) check(decoder.deadline_us() == INT64_MAX);
                break;
            }
            std::string name;
            for (std::size_t i = 0; i < length; ++i) name.push_back(static_cast<char>(in.byte()));
            decoder.named_key(name);
            check(decoder.deadline_us() == INT64_MAX);  // a named key lets a held Esc go
            ++pieces;
            break;
        }
        }
        for (const std::uint16_t word : decoder.take_keys()) {
            check(word != 0);
            ++keys;
        }
        check(keys <= pieces);
        decoder.take_interrupt();
    }
    // Long after the last piece, nothing is held any more.
    decoder.idle(now_us + esc_delay_us);
    check(decoder.deadline_us() == INT64_MAX);
    keys += decoder.take_keys().size();
    check(keys <= pieces);
    return 0;
}
