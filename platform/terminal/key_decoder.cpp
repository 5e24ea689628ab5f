#include "platform/terminal/key_decoder.h"

#include <climits>

#include "platform/hot_path.h"
#include "platform/keyboard/key_codes.h"
#include "platform/terminal/escape_sequences.h"
#include "platform/terminal/terminal_key_names.h"
#include "platform/video/cp437.h"

namespace pc::terminal {
namespace {

constexpr char32_t kEsc = 27;
constexpr char32_t kTab = 9;
constexpr char32_t kCtrlC = 3;

// The digit row (1 2 ... 9 0 - =) has scan codes 02h-0Dh, and under Alt the
// keys of their own 78h-83h.
constexpr std::uint8_t kFirstDigitRowScan = 0x02, kLastDigitRowScan = 0x0D;
constexpr std::uint8_t kAltDigitRowOffset = 0x78 - 0x02;

bool is_printable_ascii(char32_t ch) { return ch >= 0x20 && ch < 0x7F; }

}  // namespace

std::uint16_t alt_key_word(char ch) {
    if (!is_printable_ascii(static_cast<unsigned char>(ch))) return 0;
    std::uint8_t scan = static_cast<std::uint8_t>(key_word_for_char(static_cast<unsigned char>(ch)) >> 8);
    if (scan >= kFirstDigitRowScan && scan <= kLastDigitRowScan) scan = static_cast<std::uint8_t>(scan + kAltDigitRowOffset);
    return key_word(scan, 0);
}

PC_HOT_PATH void KeyDecoder::emit(std::uint16_t word) {
    if (word != 0) keys_.push_back(word);
}

void KeyDecoder::character(char32_t ch, std::int64_t now_us) {
    if (holding_ && now_us - last_byte_us_ >= esc_delay_us_) let_go();
    if (!holding_) {
        if (ch == kEsc) {
            holding_ = true;
            held_.clear();
            last_byte_us_ = now_us;
        } else {
            plain_character(ch);
        }
        return;
    }
    last_byte_us_ = now_us;
    if (held_.empty()) after_escape(ch);
    else in_sequence(ch);
}

PC_HOT_PATH void KeyDecoder::named_key(std::string_view name) {
    let_go();
    emit(key_word_for_key_name(name));
}

void KeyDecoder::idle(std::int64_t now_us) {
    if (holding_ && now_us - last_byte_us_ >= esc_delay_us_) let_go();
}

PC_HOT_PATH std::int64_t KeyDecoder::deadline_us() const { return holding_ ? last_byte_us_ + esc_delay_us_ : INT64_MAX; }

std::vector<std::uint16_t> KeyDecoder::take_keys() {
    std::vector<std::uint16_t> out;
    take_keys(out);
    return out;
}

PC_HOT_PATH void KeyDecoder::take_keys(std::vector<std::uint16_t>& into) {
    into.clear();
    into.swap(keys_);
}

PC_HOT_PATH bool KeyDecoder::take_interrupt() {
    const bool was = interrupt_;
    interrupt_ = false;
    return was;
}

void KeyDecoder::plain_character(char32_t ch) {
    switch (ch) {
    case kCtrlC: interrupt_ = true; return;
    case U'\r':
    case U'\n': emit(key::Enter); return;  // a terminal may send either for Enter
    case 0x7F:
    case 0x08: emit(key::Backspace); return;  // Backspace sends one or the other
    default: break;
    }
    if (ch < 0x80) {
        emit(key_word_for_char(static_cast<unsigned char>(ch)));
        return;
    }
    // A character beyond ASCII arrives as its code page 437 character with
    // scan code 0, as typed with Alt and the keypad on a PC. One the code
    // page cannot hold is refused here, as a PC keyboard could never have
    // typed it: it is neither echoed nor stored.
    const auto cp = unicode_to_cp437(ch);
    if (cp && *cp >= 0x80) emit(key_word(0, *cp));
}

void KeyDecoder::after_escape(char32_t ch) {
    if (ch == kEsc) {  // Esc Esc: the first stands alone, the second is held
        emit(key::Esc);
        return;
    }
    if (ch == U'[' || ch == U'O') {  // CSI or SS3: a sequence begins (or Alt+[, Alt+O)
        held_.push_back(ch);
        return;
    }
    holding_ = false;
    if (ch == kTab) {  // the Linux console's back-tab
        emit(key::ShiftTab);
    } else if (is_printable_ascii(ch)) {
        emit(alt_key_word(static_cast<char>(ch)));
    } else {
        emit(key::Esc);
        plain_character(ch);
    }
}

void KeyDecoder::in_sequence(char32_t ch) {
    held_.push_back(ch);
    std::string narrow;  // for the sequence decoder; beyond ASCII as a control byte it rejects
    for (char32_t c : held_) narrow.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '\x01');
    const EscapeDecoding d = decode_escape_sequence(narrow);
    switch (d.status) {
    case EscapeDecoding::Complete:
        holding_ = false;
        emit(d.key_word);
        return;
    case EscapeDecoding::Incomplete:
        if (held_.size() >= kMaxEscapeSequence) holding_ = false;  // runaway: dropped
        return;
    case EscapeDecoding::NotASequence: {
        // Alt with '[' or 'O', then ordinary input (which may hold an Esc again).
        holding_ = false;
        const std::u32string rest = held_.substr(1);
        emit(alt_key_word(static_cast<char>(held_[0])));
        for (char32_t c : rest) character(c, last_byte_us_);
        return;
    }
    }
}

PC_HOT_PATH void KeyDecoder::let_go() {
    if (!holding_) return;
    holding_ = false;
    if (held_.empty()) emit(key::Esc);
    else if (held_.size() == 1) emit(alt_key_word(static_cast<char>(held_[0])));
    // else: a sequence broken off part way, dropped rather than typed as text
}

}  // namespace pc::terminal
