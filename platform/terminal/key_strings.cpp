#include "platform/terminal/key_strings.h"

#include <algorithm>
#include <cstring>

#include "platform/hot_path.h"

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
    recent_ = {};
    longest_ = std::max(longest_, bytes.size());
    first_byte_[static_cast<unsigned char>(bytes[0])] = true;
    entries_.insert(at, {std::move(bytes), std::move(name)});
}

PC_HOT_PATH std::size_t KeyStrings::find_whole(std::string_view bytes) const {
    if (bytes.size() > sizeof(Recent::bytes)) return std::string_view::npos;
    for (const Recent& r : recent_)
        if (r.size == bytes.size() && std::memcmp(r.bytes, bytes.data(), bytes.size()) == 0) return r.index;
    return std::string_view::npos;
}

PC_HOT_PATH KeyStringMatch KeyStrings::match(std::string_view bytes) const {
    KeyStringMatch m;
    if (bytes.empty() || !first_byte_[static_cast<unsigned char>(bytes[0])]) return m;
    const auto less = [](const auto& entry, std::string_view b) { return std::string_view(entry.first) < b; };
    // The entries that begin with the bytes follow one another from the
    // first not below them, the one equal to them (if any) first.
    auto at = entries_.begin();
    bool whole = false;
    if (const std::size_t recent = find_whole(bytes); recent != std::string_view::npos) {
        at += static_cast<std::ptrdiff_t>(recent);
        whole = true;
    } else {
        at = std::lower_bound(entries_.begin(), entries_.end(), bytes, less);
        whole = at != entries_.end() && at->first == bytes;
        if (whole && bytes.size() <= sizeof(Recent::bytes)) {
            Recent& r = recent_[next_recent_];
            next_recent_ = (next_recent_ + 1) % kRecent;
            r.size = static_cast<std::uint8_t>(bytes.size());
            std::memcpy(r.bytes, bytes.data(), bytes.size());
            r.index = static_cast<std::uint32_t>(at - entries_.begin());
        }
    }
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
