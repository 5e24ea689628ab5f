#include "platform/terminal/curses_keyboard.h"

#include <curses.h>

#include "platform/video/cp437.h"
#include "platform/terminal/escape_sequences.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/terminal/terminal_key_names.h"

namespace pc::terminal {
namespace {

constexpr wchar_t kEsc = 27;
constexpr wchar_t kCtrlC = 3;

// How long the rest of a sequence may take once it has begun, in ms.
constexpr int kSequenceGapMs = 25;

struct Read {
    int status;  // OK, KEY_CODE_YES or ERR
    wint_t value;
};

Read read_one(int timeout_ms) {
    wtimeout(stdscr, timeout_ms);
    wint_t value = 0;
    const int status = wget_wch(stdscr, &value);
    return {status, value};
}

}  // namespace

void CursesKeyboard::emit(std::uint16_t key_word) {
    if (key_word == 0) return;
    if (deliver_) {
        push_key(key_word);  // a full buffer drops the key, as the PC's does
        report_.keys = true;
    }
}

void CursesKeyboard::on_function_key(int code) {
    if (code == KEY_RESIZE) {
        report_.resized = true;
        return;
    }
    const char* name = keyname(code);
    if (name) emit(key_word_for_key_name(name));
}

void CursesKeyboard::on_character(wchar_t ch) {
    if (ch == kCtrlC) {
        report_.interrupt = true;
        return;
    }
    switch (ch) {
    case L'\r':
    case L'\n': emit(key::Enter); return;  // a terminal may send either for Enter
    case 0x7F:
    case 0x08: emit(key::Backspace); return;  // Backspace sends one or the other
    default: break;
    }
    if (ch >= 0 && ch < 0x80) {
        emit(key_word_for_char(static_cast<unsigned char>(ch)));
        return;
    }
    // A letter beyond ASCII: its code page 437 character, as typed with Alt
    // and the keypad on a PC (scan code 0). Others have no key.
    const auto cp = unicode_to_cp437(static_cast<char32_t>(ch));
    if (cp && *cp >= 0x80) emit(key_word(0, *cp));
}

// An Esc came. Either a key of its own, or the start of a sequence that
// terminfo does not describe: decode that here, so that it becomes one key
// (or none) rather than Esc followed by stray characters.
void CursesKeyboard::on_escape() {
    std::wstring sequence;  // what followed the Esc
    std::string narrow;     // the same, for the decoder (non-ASCII as a control byte)
    for (;;) {
        // Curses has already waited its escape delay after the Esc itself, so
        // the first character is either there now or not coming.
        const Read next = read_one(sequence.empty() ? 0 : kSequenceGapMs);
        if (next.status == ERR) {
            if (sequence.empty()) emit(key::Esc);
            return;  // a sequence broken off: dropped
        }
        if (next.status == KEY_CODE_YES) {
            if (sequence.empty()) emit(key::Esc);
            on_function_key(static_cast<int>(next.value));
            return;
        }
        const auto ch = static_cast<wchar_t>(next.value);
        if (sequence.empty() && ch == kEsc) {  // Esc Esc: the first stands alone
            emit(key::Esc);
            continue;
        }
        sequence.push_back(ch);
        narrow.push_back(ch > 0 && ch < 0x80 ? static_cast<char>(ch) : '\x01');
        const EscapeDecoding d = decode_escape_sequence(narrow);
        switch (d.status) {
        case EscapeDecoding::Complete: emit(d.key_word); return;
        case EscapeDecoding::Incomplete:
            if (sequence.size() >= kMaxEscapeSequence) return;
            break;
        case EscapeDecoding::NotASequence:
            emit(key::Esc);
            for (wchar_t c : sequence) {
                if (c == kEsc) emit(key::Esc);
                else on_character(c);
            }
            return;
        }
    }
}

InputReport CursesKeyboard::read_available(bool deliver) {
    report_ = {};
    deliver_ = deliver;
    for (;;) {
        const Read r = read_one(0);
        if (r.status == ERR) break;
        report_.read_something = true;
        if (r.status == KEY_CODE_YES) on_function_key(static_cast<int>(r.value));
        else if (static_cast<wchar_t>(r.value) == kEsc) on_escape();
        else on_character(static_cast<wchar_t>(r.value));
    }
    return report_;
}

}  // namespace pc::terminal
