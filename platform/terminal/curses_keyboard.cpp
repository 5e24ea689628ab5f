#include "platform/terminal/curses_keyboard.h"

#include <curses.h>

#include <stdexcept>

#include "platform/terminal/curses_mouse.h"

namespace pc::terminal {

CursesKeyboard::CursesKeyboard(std::int64_t esc_delay_us) : decoder_(esc_delay_us) {
    input_ = newpad(1, 1);
    if (!input_) throw std::runtime_error("curses cannot read the keyboard");
    keypad(input_, TRUE);  // function keys decoded from terminfo
    nodelay(input_, TRUE);
}

CursesKeyboard::~CursesKeyboard() { delwin(input_); }

InputReport CursesKeyboard::read_available(std::int64_t now_us, bool deliver, EventSink& sink) {
    InputReport report;
    for (;;) {
        wint_t value = 0;
        const int status = wget_wch(input_, &value);
        if (status == ERR) break;
        report.read_something = true;
        if (status == KEY_CODE_YES) {
            const int code = static_cast<int>(value);
            if (code == KEY_RESIZE) {
                report.resized = true;
            } else if (code == KEY_MOUSE) {
                if (mouse_) mouse_->read_event();
                report.mouse = true;
            } else if (const char* name = keyname(code)) {
                decoder_.named_key(name);
            }
        } else {
            decoder_.character(static_cast<char32_t>(value), now_us);
        }
    }
    decoder_.idle(now_us);
    report.interrupt = decoder_.take_interrupt();
    for (const std::uint16_t word : decoder_.take_keys()) {
        if (!deliver) continue;
        sink.key(word);  // waits behind a full buffer until the program reads
        report.keys = true;
    }
    return report;
}

}  // namespace pc::terminal
