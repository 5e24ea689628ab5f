// Fuzzes the terminal's reader of everything it sends, as the bytes are
// read: pieces of any bytes (key strings, escape sequences, mouse reports in
// both encodings, multibyte characters, broken ones), with pauses of any
// length between reads, in a UTF-8 locale. No read yields more key words
// than it brought bytes, something held is let go once its delay has
// passed, and nothing is held once the input has long ended.
#include <clocale>
#include <climits>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/terminal/terminal_input.h"

using fuzz::check;
using pc::terminal::KeyStrings;
using pc::terminal::TerminalInput;

namespace {

// Key strings of an xterm, as its terminfo gives them.
KeyStrings xterm_key_strings() {
    KeyStrings keys;
    const struct {
        const char* bytes;
        const char* name;
    } table[] = {
        {"\033OA", "KEY_UP"},      {"\033OB", "KEY_DOWN"},  {"\033OC", "KEY_RIGHT"}, {"\033OD", "KEY_LEFT"},
        {"\033OH", "KEY_HOME"},    {"\033OF", "KEY_END"},   {"\033OP", "KEY_F(1)"},  {"\033OQ", "KEY_F(2)"},
        {"\033[15~", "KEY_F(5)"},  {"\033[24~", "KEY_F(12)"}, {"\033[3~", "KEY_DC"}, {"\033[2~", "KEY_IC"},
        {"\033[5~", "KEY_PPAGE"},  {"\033[6~", "KEY_NPAGE"}, {"\033[1;5C", "kRIT5"}, {"\033[1;2A", "KEY_SR"},
        {"\033[Z", "KEY_BTAB"},    {"\177", "KEY_BACKSPACE"},
    };
    for (const auto& k : table) keys.add(k.bytes, k.name);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t at = 0;
    auto byte = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    // The Esc delay (0 to 254 ms) and the mouse's encoding.
    const std::uint8_t setup = byte();
    const std::int64_t esc_delay_us = std::int64_t{setup >> 1} * 2000;
    TerminalInput input(xterm_key_strings(), (setup & 1) != 0, esc_delay_us);
    std::int64_t now_us = 0;
    std::size_t bytes_fed = 0, keys = 0;

    while (at < size) {
        const std::uint8_t op = byte();
        now_us += std::int64_t{op >> 1} * 1000;  // 0 to 127 ms since the last read
        if (op & 1) {
            // Nothing to read now.
            const std::int64_t deadline = input.deadline_us();
            check(deadline == INT64_MAX || deadline <= now_us + esc_delay_us + 127000);
            input.idle(now_us);
            if (deadline <= now_us) check(input.deadline_us() > now_us);
        } else {
            // One read of up to 31 bytes.
            const std::size_t length = std::min<std::size_t>(byte() % 32, size - at);
            input.feed(std::string_view(reinterpret_cast<const char*>(data + at), length), now_us);
            at += length;
            bytes_fed += length;
        }
        keys += input.take_keys().size();
        input.take_mouse();
        input.take_interrupt();
        check(keys <= bytes_fed);
    }
    // Long after the last read, nothing is held any more.
    const std::int64_t later = now_us + esc_delay_us + 1;
    input.idle(later);
    check(input.deadline_us() == INT64_MAX);
    keys += input.take_keys().size();
    check(keys <= bytes_fed);
    return 0;
}
