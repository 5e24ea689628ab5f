#include "platform/terminal/curses_keyboard.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <curses.h>

#include "platform/terminal/curses_mouse.h"
#include "platform/terminal/terminfo_output.h"

namespace pc::terminal {
namespace {

// Key codes curses gives the capabilities it knows and the extended ones
// (kUP5, ...) it numbers after KEY_MAX; past this there are none.
constexpr int kLastKeyCode = 2048;

// What was read elsewhere, for the keyboard's next read.
std::string& unread_bytes() {
    static std::string bytes;
    return bytes;
}

// Every key string curses would match, with the name curses gives its key.
// The mouse's string is left out: its reports are decoded on their own.
KeyStrings key_strings_from_terminfo() {
    // keypad() has curses load the key strings, and sends smkx, so that the
    // keys send the strings terminfo gives.
    keypad(stdscr, TRUE);
    KeyStrings strings;
    for (int code = KEY_MIN; code <= kLastKeyCode; ++code) {
        if (code == KEY_MOUSE || code == KEY_RESIZE) continue;
        // Most codes have no string; their names (slow to look up past
        // KEY_MAX) are never needed: half of this loop's time at start.
        const char* name = nullptr;
        for (int i = 0;; ++i) {
            char* bytes = keybound(code, i);
            if (!bytes) break;
            if (i == 0) name = keyname(code);
            if (name) strings.add(bytes, name);
            std::free(bytes);
        }
    }
    return strings;
}

bool old_mouse_encoding() { return capability("kmous") == "\033[M"; }

}  // namespace

void unread_input(std::string_view bytes) { unread_bytes().append(bytes); }

CursesKeyboard::CursesKeyboard(std::int64_t esc_delay_us)
    : input_(key_strings_from_terminfo(), old_mouse_encoding(), esc_delay_us) {}

CursesKeyboard::~CursesKeyboard() { keypad(stdscr, FALSE); }

InputReport CursesKeyboard::read_available(bool readable, bool quiet, std::int64_t now_us, bool deliver,
                                           EventSink& sink) {
    InputReport report;
    if (std::string& unread = unread_bytes(); !unread.empty()) {
        input_.feed(unread, now_us);
        unread.clear();
        report.read_something = true;
    }
    if (readable) {
        const ssize_t n = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
        if (n > 0) {
            input_.feed(std::string_view(buffer_.data(), static_cast<std::size_t>(n)), now_us);
            report.read_something = true;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            report.ended = true;  // end of input, or the terminal hung up (EIO)
        }
    }
    if (quiet) input_.idle(now_us);
    report.interrupt = input_.take_interrupt();
    for (const MouseEvent& e : input_.take_mouse()) {
        if (mouse_) mouse_->event(e);
        report.mouse = true;
    }
    for (const std::uint16_t word : input_.take_keys()) {
        if (!deliver) continue;
        sink.key(word);  // waits behind a full buffer until the program reads
        report.keys = true;
    }
    return report;
}

}  // namespace pc::terminal
