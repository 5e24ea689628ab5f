#include "platform/terminal/terminfo_key_strings.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <curses.h>
#include <term.h>

namespace pc::terminal {
namespace {

// Key codes curses gives the capabilities it knows and, from KEY_MAX on,
// the extended ones (kUP5, ...); past this there are none.
constexpr int kLastKeyCode = 2048;

// The extended key capabilities terminal entries carry beyond the standard
// ones: the cursor and editing keys with modifiers (2 Shift, 3 Alt, 5 Ctrl,
// and their sums plus one), the keypad's own keys, focus reports. In ASCII
// order, the order of an entry's extended names: where two give the same
// string, curses names the key after the first.
constexpr const char* kExtendedKeyCapabilities[] = {
    "kBEG2", "kBEG3", "kBEG4", "kBEG5", "kBEG6", "kBEG7", "kBEG8", "kDC2", "kDC3", "kDC4", "kDC5", "kDC6",
    "kDC7", "kDC8", "kDN", "kDN2", "kDN3", "kDN4", "kDN5", "kDN6", "kDN7", "kDN8", "kEND2", "kEND3", "kEND4",
    "kEND5", "kEND6", "kEND7", "kEND8", "kF1", "kF10", "kF11", "kF12", "kF13", "kF14", "kF15", "kF16", "kF2",
    "kF3", "kF4", "kF5", "kF6", "kF7", "kF8", "kF9", "kFND2", "kFND3", "kFND4", "kFND5", "kFND6", "kFND7",
    "kFND8", "kHOM2", "kHOM3", "kHOM4", "kHOM5", "kHOM6", "kHOM7", "kHOM8", "kIC2", "kIC3", "kIC4", "kIC5",
    "kIC6", "kIC7", "kIC8", "kLFT2", "kLFT3", "kLFT4", "kLFT5", "kLFT6", "kLFT7", "kLFT8", "kNXT2", "kNXT3",
    "kNXT4", "kNXT5", "kNXT6", "kNXT7", "kNXT8", "kPRV2", "kPRV3", "kPRV4", "kPRV5", "kPRV6", "kPRV7",
    "kPRV8", "kRIT2", "kRIT3", "kRIT4", "kRIT5", "kRIT6", "kRIT7", "kRIT8", "kUP", "kUP2", "kUP3", "kUP4",
    "kUP5", "kUP6", "kUP7", "kUP8", "ka2", "kb1", "kb3", "kc2", "kcbt2", "kp1", "kp2", "kp3", "kp4", "kp5",
    "kp6", "kp7", "kp8", "kp9", "kpADD", "kpCMA", "kpDIV", "kpDOT", "kpMUL", "kpNUM", "kpSUB", "kpZRO",
    "kxIN", "kxOUT",
};

constexpr bool in_ascii_order() {
    for (std::size_t i = 1; i < std::size(kExtendedKeyCapabilities); ++i)
        if (!(std::string_view(kExtendedKeyCapabilities[i - 1]) < std::string_view(kExtendedKeyCapabilities[i])))
            return false;
    return true;
}
static_assert(in_ascii_order());

// The capability's string, or nullptr where the entry has none (absent,
// cancelled, or not a string capability).
const char* string_capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return nullptr;
    return value;
}

// The key code curses reads `bytes` as; 0 for none.
int bound_code(const char* bytes) {
    const int code = key_defined(bytes);
    if (code > 0 || (code == 0 && !std::strchr(bytes, '\x80'))) return code;
    // Either the bytes begin a longer key string as well, or they hold
    // terminfo's NUL (stored as 0x80, which key_defined does not take for
    // it): key_defined gives no code then, so look for the code that has
    // them (rare, and slow: each keybound() walks every key string).
    for (int c = KEY_MIN; c <= kLastKeyCode; ++c) {
        for (int i = 0;; ++i) {
            char* bound = keybound(c, i);
            if (!bound) break;
            const bool same = std::strcmp(bound, bytes) == 0;
            std::free(bound);
            if (same) return c;
        }
    }
    return 0;
}

}  // namespace

KeyStrings terminfo_key_strings() {
    KeyStrings strings;
    // One capability's string, if curses binds it to a key, under that
    // key's name: a standard key's name from curses (cheap to look up), an
    // extended key's from the first extended capability that gives the
    // string (curses's own lookup of it walks every key string).
    const auto add = [&strings](const char* capability, bool extended) {
        const char* bytes = string_capability(capability);
        if (!bytes) return;
        const int code = bound_code(bytes);
        if (code < KEY_MIN || code > kLastKeyCode || code == KEY_MOUSE || code == KEY_RESIZE) return;
        if (code >= KEY_MAX) {
            if (extended) strings.add(bytes, capability);  // the first to add a string keeps it
        } else if (const char* name = keyname(code)) {
            strings.add(bytes, name);
        }
    };
    for (int i = 0; strnames[i]; ++i)
        if (strnames[i][0] == 'k') add(strnames[i], false);
    for (const char* capability : kExtendedKeyCapabilities) add(capability, true);
    return strings;
}

}  // namespace pc::terminal
