#include "platform/terminal/key_strings.h"

#include "platform/hot_path.h"

#include <algorithm>

namespace pc::terminal {

void KeyStrings::add(std::string bytes, std::string name) {
    if (bytes.empty()) return;
    // A table read in byte order (as terminfo's is) only ever grows at its end.
    auto at = entries_.end();
    if (!entries_.empty() && !(entries_.back().first < bytes)) {
        at = std::lower_bound(entries_.begin(), entries_.end(), bytes,
                              [](const auto& entry, const std::string& b) { return entry.first < b; });
        if (at->first == bytes) return;
    }
    longest_ = std::max(longest_, bytes.size());
    first_byte_[static_cast<unsigned char>(bytes[0])] = true;
    entries_.insert(at, {std::move(bytes), std::move(name)});
}

PC_HOT_PATH KeyStringMatch KeyStrings::match(std::string_view bytes) const {
    KeyStringMatch m;
    if (bytes.empty() || !first_byte_[static_cast<unsigned char>(bytes[0])]) return m;
    const auto less = [](const auto& entry, std::string_view b) { return std::string_view(entry.first) < b; };
    // The entries that begin with the bytes follow one another from the
    // first not below them, the one equal to them (if any) first.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), bytes, less);
    const bool whole = at != entries_.end() && at->first == bytes;
    if (whole) {
        // The bytes are a key string: none they begin with is longer (a key
        // read whole, the common case, takes this one search).
        m.length = bytes.size();
        m.name = at->second;
        ++at;
    }
    m.could_grow = at != entries_.end() && std::string_view(at->first).substr(0, bytes.size()) == bytes;
    if (whole) return m;
    for (std::size_t length = std::min(longest_, bytes.size()); length > 0; --length) {
        const std::string_view head = bytes.substr(0, length);
        const auto found = std::lower_bound(entries_.begin(), entries_.end(), head, less);
        if (found != entries_.end() && found->first == head) {
            m.length = length;
            m.name = found->second;
            break;
        }
    }
    return m;
}

}  // namespace pc::terminal
