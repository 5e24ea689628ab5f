// The byte strings a terminal sends for its function keys (terminfo's key
// capabilities), each with the name the terminal library gives that key
// ("KEY_UP", "KEY_F(3)", "kUP5", ...), and the search of read bytes for them.
// No curses is needed here: the terminal layer fills the table, tests too.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc::terminal {

struct KeyStringMatch {
    std::size_t length = 0;  // the bytes begin with a key string this long (0: none)
    std::string_view name;   // that key's name
    bool could_grow = false; // the bytes, all of them, begin a longer key string
};

class KeyStrings {
public:
    // A key string and its key's name. An empty string is ignored; a string
    // given twice keeps its first name.
    void add(std::string bytes, std::string name);

    // What `bytes` (the start of what is read, as far as it has come) begins
    // with: the longest whole key string, and whether more bytes could still
    // make a longer one.
    KeyStringMatch match(std::string_view bytes) const;

    bool empty() const { return entries_.empty(); }

    // Every key string with its name, in byte order.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    // Where a whole key string stands in entries_; npos when not there.
    std::size_t find_whole(std::string_view bytes) const;

    std::vector<std::pair<std::string, std::string>> entries_;  // sorted by bytes
    std::size_t longest_ = 0;
    bool first_byte_[256] = {};  // some key string starts with this byte

    // The last few key strings read whole, with where they stand: a key
    // typed again (the same arrows over and over) is found in this one
    // line instead of by a search that reads a line of entries_ at each
    // of its steps. Emptied by add(), which moves the entries.
    struct Recent {
        std::uint8_t size = 0;  // 0: an empty slot
        char bytes[11] = {};
        std::uint32_t index = 0;
    };
    static constexpr std::size_t kRecent = 4;
    mutable std::array<Recent, kRecent> recent_{};
    mutable std::size_t next_recent_ = 0;
};

}  // namespace pc::terminal
