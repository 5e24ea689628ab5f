/*
 * Gathers the terminal's settings from the environment, sends the picture queries when those
 * settings leave the choice open, and passes the replies on to choose_picture. Keys typed during
 * the wait are handed back to the keyboard.
 */
#include "platform/terminal/picture_query.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/curses_keyboard.h"

namespace pc::terminal {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

TerminalSetting terminal_setting_from_environment(bool unicode) {
    TerminalSetting s;
    s.term = env("TERM");
    s.term_program = env("TERM_PROGRAM");
    // TMUX counts when set, even to nothing; the rfind calls at position 0 test for a prefix, so
    // "screen-256color" matches.
    s.multiplexer = std::getenv("TMUX") || s.term.rfind("screen", 0) == 0 || s.term.rfind("tmux", 0) == 0;
    s.unicode = unicode;
    s.forced_picture = env("FIFTEEN_PICTURE");
    s.forced_sixel = env("FIFTEEN_SIXEL");
    return s;
}

// The replies end in no newline, so the terminal must already deliver input without waiting for
// whole lines.
ProbeReplies ask_terminal() {
    const std::size_t length = std::strlen(kPictureQueries);
    if (::write(STDOUT_FILENO, kPictureQueries, length) != static_cast<ssize_t>(length)) return {};
    std::string bytes;
    ProbeReplies replies;
    // One deadline for the whole exchange: each poll gets only the time left, so bytes that
    // trickle in can't prolong it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
        // A reply may be split between reads, so everything received is parsed again from the
        // start.
        replies = parse_probe_replies(bytes);
        // A terminal flooding us with bytes is not answering.
        if (replies.complete || bytes.size() > 4096) break;
    }
    replies = parse_probe_replies(bytes);
    // Back to the keyboard, which decodes them before what it reads next.
    unread_input(replies.typed);
    return replies;
}

PictureMode terminal_picture(bool unicode) {
    const TerminalSetting setting = terminal_setting_from_environment(unicode);
    // Null means not asked, which rules out the choices that rest on replies.
    if (!probe_wanted(setting)) return choose_picture(setting, nullptr);
    const ProbeReplies replies = ask_terminal();
    return choose_picture(setting, &replies);
}

}  // namespace pc::terminal
