// Ranking a score among the stored ones, dropping the lowest entries, and
// checking that a name is not yet in the table. All work on topten_fp, which
// the win handling opens (and holds the directory lock for).
#include "game/topten_table.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "game/records/file_names.h"
#include "game/records/record_reader.h"
#include "game/records/record_rewrite.h"
#include "game/win.h"

save_record topten;
records::FileHandle topten_fp;

namespace {

constexpr int kPlaces = 10;
TopTenFault fault = TopTenFault::none;

records::ConstTopTenBytes as_entry(std::span<const std::uint8_t> bytes) {
    return records::ConstTopTenBytes(bytes.data(), records::kTopTenSize);
}

}  // namespace

TopTenFault topten_fault() { return fault; }

// A table of more than ten records (not written by this game) is ranked as
// it stands: the ten places are its ten best scores, and a score that takes a
// place drops every record at or below the tenth, so that the table is back
// to ten records once the new entry is in.
int get_status(std::int16_t current_point) {
    fault = TopTenFault::none;
    std::vector<std::int16_t> points;
    records::RecordReader reader(topten_fp.fd(), topten_size);
    for (auto entry = reader.next(); !entry.empty(); entry = reader.next())
        points.push_back(records::topten_point(as_entry(entry)));
    if (reader.error() != 0) {
        fault = TopTenFault::read;
        return 0;
    }
    std::sort(points.begin(), points.end(), std::greater<>());

    for (int rank = 1; rank <= kPlaces; ++rank) {
        const std::size_t place = static_cast<std::size_t>(rank - 1);
        if (place < points.size() && points[place] >= current_point) continue;
        if (points.size() >= kPlaces) {
            remove_last(points[kPlaces - 1]);
            if (fault != TopTenFault::none) return 0;
        }
        return rank;
    }
    return 0;
}

// Rewrites the table through temp.dat without the entries of the lowest
// score. Entries are copied byte for byte, so nothing of the kept ones
// changes. Any failure leaves the old table whole and is noted in
// topten_fault(); the caller reports it.
void remove_last(std::int16_t last_point) {
    const records::RewriteOutcome outcome = records::rewrite_records(
        topten_fp.fd(), records::kTopTenFile, topten_size,
        [last_point](std::span<const std::uint8_t> entry) {
            return records::topten_point(as_entry(entry)) > last_point;
        });
    if (outcome.replaced) topten_fp = records::open_existing(records::kTopTenFile, true);
    if (outcome.error != 0 || !topten_fp.is_open()) fault = TopTenFault::write;
}

// Names are compared as the table stores them: at most 19 characters, the
// letter case distinct.
int is_valid_name(const char* is_name) {
    const std::string_view wanted(is_name, ::strnlen(is_name, records::kMaxTopTenName));
    records::RecordReader reader(topten_fp.fd(), topten_size);
    for (auto entry = reader.next(); !entry.empty(); entry = reader.next())
        if (records::topten_name(as_entry(entry)) == wanted) return 0;
    if (reader.error() != 0) {
        fault = TopTenFault::read;
        return 0;
    }
    return 1;
}
