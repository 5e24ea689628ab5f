#include "platform/terminal/terminfo_output.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <curses.h>

#include "platform/hot_path.h"
#include "platform/runtime/stop_request.h"
#include "platform/terminal/terminal_signals.h"

namespace pc::terminal {
namespace {

// How long a terminal may go without room for output, once the program is
// to end, before it counts as one that no longer reads.
constexpr int kReadingGraceMs = 100;

}  // namespace

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (!value || value == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = p + 2;
            while (*end && *end != '>') ++end;
            if (*end == '>') {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

std::string with_parameters(const std::string& cap, int a, int b) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), a, b);
    return s ? s : std::string();
}

// UTF-8 of one code point.
std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

PC_HOT_PATH void write_all(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A stop signal ends the write, the bytes not yet taken given up: a
        // terminal that reads nothing (frozen, suspended) keeps the write
        // blocked, and the signal only interrupts it; written again, the
        // program would wait for the terminal instead of ending. A terminal
        // that still has no room after a short grace is not reading: its
        // output is let go of, so that the program's ending cannot block.
        if (stop_signal() != 0) {
            pollfd room{STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&room, 1, kReadingGraceMs) <= 0) TerminalSignals::abandon_output();
            return;
        }
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{STDOUT_FILENO, POLLOUT, 0};
            const int ready = ::poll(&p, 1, 1000);
            if (ready == 0 || (ready < 0 && errno != EINTR)) return;  // a terminal that takes nothing: give up the frame
        } else {
            return;  // the terminal is gone; the input side notices and ends the program
        }
    }
}

}  // namespace pc::terminal
