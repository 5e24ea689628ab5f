#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <climits>

#include "platform/hot_path.h"
#include "platform/terminal/escape_sequences.h"
#include "platform/terminal/mouse_reports.h"

namespace pc::terminal {
namespace {


// An Esc and what follows it, as far as it has come, that the key
// decoder's own sequence decoder would wait on (a sequence terminfo does not
// hold, or Esc alone): held here until it is whole or its delay has passed.
bool unfinished_sequence(std::string_view rest) {
    if (rest[0] != '\033' || rest.size() > kMaxEscapeSequence) return false;
    std::string narrow;  // beyond ASCII as a control byte, which the sequence decoder rejects
    for (char c : rest.substr(1)) narrow.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '\x01');
    return decode_escape_sequence(narrow).status == EscapeDecoding::Incomplete;
}

}  // namespace

TerminalInput::TerminalInput(KeyStrings keys, bool old_mouse, std::int64_t esc_delay_us)
    : strings_(std::move(keys)), old_mouse_(old_mouse), esc_delay_us_(esc_delay_us), keys_(esc_delay_us) {}

PC_HOT_PATH void TerminalInput::feed(std::string_view bytes, std::int64_t now_us) {
    // What is held waits for these whatever the time: they may have been in
    // the terminal's buffer long before the program came to read them.
    pending_.append(bytes);
    arrived_us_ = now_us;
    decode(false);
}

void TerminalInput::idle(std::int64_t now_us) {
    if (now_us - arrived_us_ >= esc_delay_us_) {
        dropping_report_ = false;  // what comes after a pause is new input
        if (!pending_.empty()) decode(true);
    }
    keys_.idle(now_us);
}

PC_HOT_PATH std::int64_t TerminalInput::deadline_us() const {
    const std::int64_t held = pending_.empty() ? INT64_MAX : arrived_us_ + esc_delay_us_;
    return std::min(held, keys_.deadline_us());
}

PC_HOT_PATH std::vector<MouseEvent> TerminalInput::take_mouse() {
    std::vector<MouseEvent> out;
    out.swap(mouse_);
    return out;
}

PC_HOT_PATH void TerminalInput::decode(bool flush) {
    std::size_t at = 0;
    while (at < pending_.size()) {
        if (dropping_report_) {
            // Its numbers, then its final byte; any other byte is input again.
            const char c = pending_[at];
            if ((c >= '0' && c <= '9') || c == ';') {
                ++at;
                continue;
            }
            dropping_report_ = false;
            if (c >= 0x40 && c <= 0x7E) ++at;
            continue;
        }
        const std::string_view rest = std::string_view(pending_).substr(at);
        // A mouse report: SGR always (no key string begins with ESC [ <),
        // the older encoding where terminfo says the terminal uses it. A
        // report is swallowed even while the mouse is off, so that a late
        // one never turns up as text.
        const bool sgr = rest.substr(0, kSgrMousePrefix.size()) == kSgrMousePrefix;
        const bool old = old_mouse_ && rest.substr(0, kOldMousePrefix.size()) == kOldMousePrefix;
        if (sgr || old) {
            const MouseDecoding d = sgr ? decode_sgr_mouse(rest) : decode_old_mouse(rest);
            if (d.status == MouseDecoding::Incomplete) {
                if (!flush) break;
                at = pending_.size();  // a report broken off: dropped, not typed
                break;
            }
            if (d.status == MouseDecoding::Complete) mouse_.push_back(d.event);
            dropping_report_ = d.goes_on;
            at += d.length;
            continue;
        }
        // Bytes that may still become a key string or a mouse report wait
        // for the rest, until the Esc delay has passed.
        const KeyStringMatch m = strings_.match(rest);
        const bool could_grow = m.could_grow || (rest.size() < kSgrMousePrefix.size() && begins(rest, kSgrMousePrefix)) ||
                                (old_mouse_ && rest.size() < kOldMousePrefix.size() && begins(rest, kOldMousePrefix)) ||
                                unfinished_sequence(rest);
        if (could_grow && !flush) break;
        if (m.length > 0) {
            keys_.named_key(m.name);
            at += m.length;
            continue;
        }
        const std::size_t used = character(rest, flush);
        if (used == 0) break;
        at += used;
    }
    pending_.erase(0, at);
}

std::size_t TerminalInput::character(std::string_view rest, bool flush) {
    const auto byte = static_cast<unsigned char>(rest[0]);
    if (byte < 0x80 && std::mbsinit(&shift_)) {
        keys_.character(byte, arrived_us_);
        return 1;
    }
    wchar_t wc = 0;
    std::mbstate_t state = shift_;
    const std::size_t n = std::mbrtowc(&wc, rest.data(), rest.size(), &state);
    if (n == static_cast<std::size_t>(-2)) {
        if (!flush) return 0;
        // Broken off part way: nothing.
        shift_ = {};
        return rest.size();
    }
    if (n == static_cast<std::size_t>(-1)) {
        // No character of the locale's: the byte is dropped.
        shift_ = {};
        return 1;
    }
    shift_ = state;
    if (n == 0) {  // a NUL byte (Ctrl+Space, Ctrl+@)
        keys_.character(0, arrived_us_);
        return 1;
    }
    keys_.character(static_cast<char32_t>(wc), arrived_us_);
    return n;
}

}  // namespace pc::terminal
