/*
 * Looks strings up in an array filled in as they are first asked for; pairs outside the range and
 * strings too long for an entry go through one shared string, formatted on each call.
 */
#include "platform/terminal/parameter_table.h"

#include <cstring>

#include "platform/hot_path.h"
#include "platform/terminal/terminfo_output.h"

namespace pc::terminal {

ParameterTable::ParameterTable(std::string cap, int a_count, int b_count)
    : cap_(std::move(cap)), a_count_(a_count > 0 ? a_count : 0), b_count_(b_count > 0 ? b_count : 0) {}

PC_HOT_PATH std::string_view ParameterTable::operator()(int a, int b) const {
    if (cap_.empty()) return {};
    if (a < 0 || a >= a_count_ || b < 0 || b >= b_count_) {
        other_ = with_parameters(cap_, a, b);
        return other_;
    }
    if (!entries_) entries_ = std::make_unique<Entry[]>(static_cast<std::size_t>(a_count_) * b_count_);
    // Entries lie row by row: with b_count_ 80, a = 2 and b = 5 give entry 165.
    Entry& e = entries_[static_cast<std::size_t>(a) * b_count_ + b];
    if (e.size == kNotYet) {
        const std::string filled = with_parameters(cap_, a, b);
        // A stored size is at most 15, so it never equals either marker.
        if (filled.size() <= kInline) {
            std::memcpy(e.bytes, filled.data(), filled.size());
            e.size = static_cast<std::uint8_t>(filled.size());
        } else {
            e.size = kTooLong;
        }
    }
    if (e.size == kTooLong) {
        other_ = with_parameters(cap_, a, b);
        return other_;
    }
    return {e.bytes, e.size};
}

}  // namespace pc::terminal
