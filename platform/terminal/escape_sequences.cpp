#include "platform/terminal/escape_sequences.h"

#include <array>
#include <optional>

#include "platform/hot_path.h"
#include "platform/keyboard/function_keys.h"
#include "platform/keyboard/key_codes.h"

namespace pc {
namespace {

using Decoding = EscapeDecoding;

Decoding incomplete() { return {Decoding::Incomplete, 0}; }
Decoding complete(std::uint16_t word) { return {Decoding::Complete, word}; }

// Modifier bits from an xterm modifier parameter (1 = none, 2 = Shift, ...).
unsigned modifiers_from(int parameter) {
    return parameter > 1 ? static_cast<unsigned>(parameter - 1) & (kModShift | kModAlt | kModCtrl) : 0;
}

// The key named by a final letter shared by CSI and SS3: arrows, Home, End,
// the keypad centre and F1-F4.
PC_HOT_PATH std::optional<NamedKey> key_for_final(char final) {
    switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'E': return NamedKey::Center;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return std::nullopt;
    }
}

// CSI n ~ (VT220 editing keys and function keys).
std::optional<NamedKey> key_for_tilde(int n) {
    switch (n) {
    case 1: case 7: return NamedKey::Home;
    case 2: return NamedKey::Ins;
    case 3: return NamedKey::Del;
    case 4: case 8: return NamedKey::End;
    case 5: return NamedKey::PgUp;
    case 6: return NamedKey::PgDn;
    case 11: case 12: case 13: case 14: case 15: return function_key(n - 10);
    case 17: case 18: case 19: case 20: case 21: return function_key(n - 11);
    case 23: case 24: return function_key(n - 12);
    default: return std::nullopt;
    }
}

// Up to two numeric parameters separated by ';' (further ones are ignored);
// false when the parameter bytes are not of that form.
bool parse_parameters(std::string_view text, std::array<int, 2>& out) {
    out = {-1, -1};
    std::size_t index = 0;
    for (char c : text) {
        if (c == ';') {
            ++index;
            continue;
        }
        if (c < '0' || c > '9') return false;
        if (index < out.size()) {
            int& p = out[index];
            p = (p < 0 ? 0 : p) * 10 + (c - '0');
            if (p > 9999) return false;
        }
    }
    return true;
}

Decoding decode_csi(std::string_view body) {
    // The Linux console's F1-F5: CSI [ A .. CSI [ E.
    if (!body.empty() && body[0] == '[') {
        if (body.size() < 2) return incomplete();
        const char c = body[1];
        return complete(c >= 'A' && c <= 'E' ? key_word_for(function_key(c - 'A' + 1)) : 0);
    }
    // Parameter bytes 30-3F, intermediate bytes 20-2F, one final byte 40-7E.
    std::size_t i = 0;
    while (i < body.size() && body[i] >= 0x30 && body[i] <= 0x3F) ++i;
    const std::size_t parameters_end = i;
    while (i < body.size() && body[i] >= 0x20 && body[i] <= 0x2F) ++i;
    if (i == body.size()) return body.size() >= kMaxEscapeSequence ? complete(0) : incomplete();
    const char final = body[i];
    if (final < 0x40 || final > 0x7E) return {Decoding::NotASequence, 0};
    if (i + 1 != body.size()) return {Decoding::NotASequence, 0};  // caller fed past the end

    std::array<int, 2> p{};
    if (parameters_end != i || !parse_parameters(body.substr(0, parameters_end), p)) return complete(0);
    if (final == '~') {
        const auto key = key_for_tilde(p[0]);
        return complete(key ? key_word_for(*key, modifiers_from(p[1])) : 0);
    }
    if (final == 'Z') return complete(key::ShiftTab);
    const auto key = key_for_final(final);
    if (!key || (p[0] > 1)) return complete(0);
    return complete(key_word_for(*key, modifiers_from(p[1])));
}

Decoding decode_ss3(std::string_view body) {
    std::size_t i = 0;
    unsigned modifiers = 0;
    if (!body.empty() && body[0] >= '2' && body[0] <= '8') {  // older xterm: SS3 2 P
        modifiers = modifiers_from(body[0] - '0');
        i = 1;
    }
    if (body.size() <= i) return incomplete();
    const char final = body[i];
    if (const auto key = key_for_final(final)) return complete(key_word_for(*key, modifiers));
    if (final < 0x20 || final > 0x7E) return {Decoding::NotASequence, 0};
    return complete(keypad_key_word(final));
}

}  // namespace

PC_HOT_PATH EscapeDecoding decode_escape_sequence(std::string_view after_esc) {
    if (after_esc.empty()) return incomplete();
    switch (after_esc[0]) {
    case '[': return decode_csi(after_esc.substr(1));
    case 'O': return decode_ss3(after_esc.substr(1));
    default: return {Decoding::NotASequence, 0};
    }
}

}  // namespace pc
