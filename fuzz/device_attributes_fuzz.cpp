// Fuzzes the reading of a terminal's reply to the device attributes query
// (CSI c), which arrives from outside mixed with whatever else the terminal
// sent. It never reads past the reply; sixel is offered only by a reply that
// holds the query's answer (Esc [ ?) with a parameter after the first; bytes
// before the answer that hold no Esc, or after its decided part, change
// nothing.
#include <cstdint>
#include <string>

#include "fuzz/exact_copy.h"
#include "fuzz/fuzz_check.h"
#include "platform/terminal/sixel_frame.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ExactCopy reply(data, size);
    const bool sixel = pc::device_attributes_offer_sixel(reply.view());
    const std::string_view text = reply.view();
    if (sixel) {
        const std::size_t answer = text.find("\x1b[?");
        check(answer != std::string_view::npos);
        check(text.find(';', answer) != std::string_view::npos);
    }
    // Text typed ahead of the answer (no Esc in it) does not change it.
    const std::string typed_ahead = "abc;4c[?" + std::string(1, '\0');
    const std::string with_typed_ahead = typed_ahead + std::string(text);
    check(pc::device_attributes_offer_sixel(fuzz::ExactCopy(with_typed_ahead.data(), with_typed_ahead.size()).view()) == sixel);
    // Once an answer offers sixel, what follows it does not take that back.
    if (sixel) {
        const std::string followed = std::string(text) + "\x1b[?1;2c";
        check(pc::device_attributes_offer_sixel(fuzz::ExactCopy(followed.data(), followed.size()).view()));
    }
    return 0;
}
