// Reads what the terminal sends straight from standard input, in one read
// of all that is there whenever the wait finds it readable, and decodes it
// here (terminfo's key strings as curses loaded them, mouse reports,
// characters in the locale's encoding) into PC key words and mouse events.
// Curses itself reads nothing: its reading takes a system call or more per
// byte, and a flood of input kept it from ever coming back to the wait.
#pragma once
#include <cstddef>
#include <memory>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/terminal_input.h"

namespace pc::terminal {

struct InputReport {
    bool ended = false;           // end of input (EOF, EIO): the terminal is gone
    bool keys = false;            // key words went into the keyboard buffer
    bool interrupt = false;       // Ctrl+C was typed
};

class CursesMouse;

class CursesKeyboard {
public:
    explicit CursesKeyboard(std::int64_t esc_delay_us);
    // Keypad transmit mode off again, before curses hands the terminal back.
    ~CursesKeyboard();
    CursesKeyboard(const CursesKeyboard&) = delete;
    CursesKeyboard& operator=(const CursesKeyboard&) = delete;

    // One read of standard input when `readable` (a poll said so: the read
    // does not block), then whatever is decoded by now_us; `quiet`: a poll
    // found nothing to read, so what is held may be let go once its delay
    // is over. Key words go to the sink when deliver is set and are dropped
    // otherwise.
    InputReport read_available(bool readable, bool quiet, std::int64_t now_us, bool deliver, EventSink& sink);

    // Where mouse events go (none: they are dropped).
    void set_mouse(CursesMouse* mouse) { mouse_ = mouse; }

    // When the decoder lets what it holds go if nothing else comes (the
    // wait must end by then and call read_available again); INT64_MAX for never.
    std::int64_t deadline_us() const { return input_.deadline_us(); }

private:
    TerminalInput input_;
    CursesMouse* mouse_ = nullptr;
    // Room for one read of up to 64 KiB (a paste, a flood of reports); left
    // uninitialised, so that only the pages a read fills become resident.
    static constexpr std::size_t kReadSize = 65536;
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kReadSize);
    // The keys of one read, handed over: kept, so that its room is reused
    // (a key taken allocates nothing).
    std::vector<std::uint16_t> keys_taken_;
};

// Bytes read from the terminal by another part of the backend (while it
// waited for the terminal's answer to a query) that belong to the input:
// the keyboard decodes them before what it reads next.
void unread_input(std::string_view bytes);

}  // namespace pc::terminal
