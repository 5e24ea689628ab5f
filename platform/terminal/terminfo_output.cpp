#include "platform/terminal/terminfo_output.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <curses.h>

#include <functional>
#include <unordered_map>

namespace pc::terminal {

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

struct FilledIn {
    std::string cap;
    int a, b;
    bool operator==(const FilledIn&) const = default;
};

struct FilledInHash {
    std::size_t operator()(const FilledIn& f) const {
        return std::hash<std::string>()(f.cap) ^ (static_cast<std::size_t>(f.a) * 0x9E3779B1u) ^
               (static_cast<std::size_t>(f.b) << 20);
    }
};

// Every frame moves the cursor and sets colours with the same few strings:
// terminfo's formatting (a search of its own, then the format run) costs
// more than looking the result up. Bounded: a terminal resized again and
// again cannot make it grow without end.
constexpr std::size_t kMostFilledIn = 16384;

}  // namespace

std::string with_parameters(const std::string& cap, int a, int b) {
    if (cap.empty()) return {};
    static std::unordered_map<FilledIn, std::string, FilledInHash> filled;
    FilledIn key{cap, a, b};
    if (const auto found = filled.find(key); found != filled.end()) return found->second;
    const char* s = tiparm(cap.c_str(), a, b);
    std::string out = s ? s : std::string();
    if (filled.size() >= kMostFilledIn) filled.clear();
    filled.emplace(std::move(key), out);
    return out;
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

void write_all(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0) return;  // a terminal that takes nothing: give up the frame
        } else {
            return;  // the terminal is gone; the input side notices and ends the program
        }
    }
}


}  // namespace pc::terminal
