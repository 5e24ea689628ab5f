#include "platform/terminal/terminfo_output.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <curses.h>

#include <cstdint>
#include <memory>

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

namespace {

// Every frame moves the cursor and sets colours with the same few strings:
// terminfo's formatting (a search of its own, then the format run) costs
// more than finding the result again. A table of fixed size, each entry in
// the one slot its capability and parameters hash to (a newer one takes the
// slot over), so that it never grows past its slots and a lookup that finds
// its entry allocates nothing.
struct FilledIn {
    std::string cap;
    int a = 0, b = 0;
    std::string out;
};

constexpr std::size_t kFilledInSlots = 4096;

// Hashed by where the capability's text is stored, not by its bytes: the
// painters ask with the same few strings again and again, and the slot's own
// copy of the text is compared before its result is used, so a string at an
// address another one had only costs a formatting.
std::size_t slot_of(const std::string& cap, int a, int b) {
    std::size_t h = reinterpret_cast<std::uintptr_t>(cap.data()) * 0x9E3779B1u + cap.size();
    h ^= static_cast<std::size_t>(a) * 0x85EBCA77u ^ static_cast<std::size_t>(b) * 0xC2B2AE3Du;
    return (h ^ (h >> 15)) % kFilledInSlots;
}

}  // namespace

std::string with_parameters(const std::string& cap, int a, int b) {
    if (cap.empty()) return {};
    // Entries made when their slot is first used: the table itself is zeros
    // that take no memory until written (4,096 entries made at once were
    // 290 KB of the program's memory from its start).
    static std::unique_ptr<FilledIn> table[kFilledInSlots];
    std::unique_ptr<FilledIn>& entry = table[slot_of(cap, a, b)];
    if (!entry) entry = std::make_unique<FilledIn>();
    FilledIn& slot = *entry;
    if (slot.a == a && slot.b == b && slot.cap == cap) return slot.out;
    const char* s = tiparm(cap.c_str(), a, b);
    slot.cap = cap;
    slot.a = a;
    slot.b = b;
    slot.out = s ? s : std::string();
    return slot.out;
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
