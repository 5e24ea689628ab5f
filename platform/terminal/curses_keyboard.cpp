#include "platform/terminal/curses_keyboard.h"

#include <errno.h>
#include <unistd.h>

#include <string>

#include <curses.h>

#include "platform/hot_path.h"
#include "platform/terminal/curses_mouse.h"
#include "platform/terminal/terminfo_key_strings.h"
#include "platform/terminal/terminfo_output.h"

namespace pc::terminal {
namespace {

// What was read elsewhere, for the keyboard's next read.
PC_HOT_PATH std::string& unread_bytes() {
    static std::string bytes;
    return bytes;
}

// Every key string curses would match, with the name curses gives its key.
KeyStrings key_strings_from_terminfo() {
    // keypad() has curses load the key strings, and sends smkx, so that the
    // keys send the strings terminfo gives.
    keypad(stdscr, TRUE);
    return terminfo_key_strings();
}

bool old_mouse_encoding() { return capability("kmous") == "\033[M"; }

}  // namespace

void unread_input(std::string_view bytes) { unread_bytes().append(bytes); }

CursesKeyboard::CursesKeyboard(std::int64_t esc_delay_us)
    : input_(key_strings_from_terminfo(), old_mouse_encoding(), esc_delay_us) {}

CursesKeyboard::~CursesKeyboard() { keypad(stdscr, FALSE); }

PC_HOT_PATH InputReport CursesKeyboard::read_available(bool readable, bool quiet, std::int64_t now_us, bool deliver,
                                           EventSink& sink) {
    InputReport report;
    if (std::string& unread = unread_bytes(); !unread.empty()) {
        input_.feed(unread, now_us);
        unread.clear();
    }
    if (readable) {
        const ssize_t n = ::read(STDIN_FILENO, buffer_.get(), kReadSize);
        if (n > 0) {
            input_.feed(std::string_view(buffer_.get(), static_cast<std::size_t>(n)), now_us);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            report.ended = true;  // end of input, or the terminal hung up (EIO)
        }
    }
    if (quiet) input_.idle(now_us);
    report.interrupt = input_.take_interrupt();
    for (const MouseEvent& e : input_.take_mouse())
        if (mouse_) mouse_->event(e);
    input_.take_keys(keys_taken_);
    for (const std::uint16_t word : keys_taken_) {
        if (!deliver) continue;
        sink.key(word);  // waits behind a full buffer until the program reads
        report.keys = true;
    }
    return report;
}

}  // namespace pc::terminal
