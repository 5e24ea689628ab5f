#include "platform/terminal/terminfo_key_strings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>
#include <term.h>

namespace pc::terminal {
namespace {

// Key codes curses gives the capabilities it knows and, from KEY_MAX on,
// the extended ones (kUP5, ...); past this there are none.
constexpr int kLastKeyCode = 2048;

// The entry's string, or nullptr where it has none (absent or cancelled).
const char* valid(const char* value) {
    if (value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0') return nullptr;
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
    // Each found string points into the terminfo entry, each name into it
    // or into curses' own table of key names (both stay while the terminal
    // is set up): nothing is copied until the table is built, in byte order.
    struct Found {
        std::string_view bytes;
        const char* name;
    };
    std::vector<Found> found;
    found.reserve(256);
    // One key capability's string, if curses binds it to a key, under that
    // key's name: a standard key's name from curses (cheap to look up), an
    // extended key's from the first extended capability that gives the
    // string (curses's own lookup of it walks every key string).
    const auto add = [&found](const char* value, const char* capability, bool extended) {
        const char* bytes = valid(value);
        if (!bytes) return;
        const int code = bound_code(bytes);
        if (code < KEY_MIN || code > kLastKeyCode || code == KEY_MOUSE || code == KEY_RESIZE) return;
        if (code >= KEY_MAX) {
            if (extended) found.push_back({bytes, capability});
        } else if (const char* name = keyname(code)) {
            found.push_back({bytes, name});
        }
    };
    // The entry as term.h's own capability macros read it (CUR): the
    // standard strings in strnames' order, then the extended ones, named
    // after the extended booleans' and numbers' names. Read straight, not
    // through tigetstr(), whose search of the extended names cost more
    // than the rest of this together.
    const TERMTYPE* entry = reinterpret_cast<const TERMTYPE*>(cur_term);
    if (!entry) return {};
    const int standard = entry->num_Strings - entry->ext_Strings;
    for (int i = 0; i < standard && strnames[i]; ++i)
        if (strnames[i][0] == 'k') add(entry->Strings[i], strnames[i], false);
    const int first_string_name = entry->ext_Booleans + entry->ext_Numbers;
    for (int i = 0; i < entry->ext_Strings; ++i) {
        const char* name = entry->ext_Names[first_string_name + i];
        if (name && name[0] == 'k') add(entry->Strings[standard + i], name, true);
    }
    // Added in byte order, each string lands at the table's end instead of
    // moving those after it; the first found of a string keeps it (the sort
    // is stable, and the table keeps a string's first name).
    std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.bytes < y.bytes; });
    KeyStrings strings;
    for (const Found& f : found) strings.add(std::string(f.bytes), f.name);
    return strings;
}

}  // namespace pc::terminal
