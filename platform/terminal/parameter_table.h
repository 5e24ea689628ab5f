// One terminfo capability filled in with each of its parameters in a small
// range (a column, a row, a colour; or a row and a column), each formatted
// the first time it is asked for and kept inline in one array, so that a
// painter that moves the cursor and sets colours with the same few strings
// again and again finds each with one index into memory of its own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc::terminal {

class ParameterTable {
public:
    ParameterTable() = default;
    // cap with a in [0, a_count) and b in [0, b_count).
    ParameterTable(std::string cap, int a_count, int b_count = 1);

    bool empty() const { return cap_.empty(); }

    // cap filled in with a and b; "" when there is no capability. The view
    // holds until the next call on this table.
    std::string_view operator()(int a, int b = 0) const;

private:
    // Most filled-in strings are a few bytes: kept in the entry itself;
    // a longer one (or parameters outside the range) is formatted again
    // each time it is asked for.
    static constexpr std::size_t kInline = 15;
    static constexpr std::uint8_t kNotYet = 0xFF;
    static constexpr std::uint8_t kTooLong = 0xFE;
    struct Entry {
        std::uint8_t size = kNotYet;
        char bytes[kInline];
    };

    std::string cap_;
    int a_count_ = 0, b_count_ = 0;
    // Made at the first call, so that a table never used takes no memory.
    mutable std::unique_ptr<Entry[]> entries_;
    mutable std::string other_;  // the last string not kept inline
};

}  // namespace pc::terminal
