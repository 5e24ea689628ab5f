// Fuzzes the reading of topten.dat: any bytes, read as 26-byte entries and
// decoded, unterminated names and NaN percentages included.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fuzz/memory_file.h"
#include "game/records/record_reader.h"
#include "game/records/topten_codec.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Chunks of a few records, so that short inputs cross chunk boundaries too.
    records::RecordReader reader(fuzz::memory_file_with(data, size), records::kTopTenSize, 3);
    std::size_t count = 0;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        check(bytes.size() == records::kTopTenSize);
        const records::ConstTopTenBytes entry_bytes(bytes.data(), records::kTopTenSize);
        const save_record entry = records::decode_topten(entry_bytes);
        const std::size_t name_length = ::strnlen(entry.NAME, sizeof entry.NAME);
        check(name_length <= records::kMaxTopTenName);
        check(records::topten_name(entry_bytes) == std::string_view(entry.NAME, name_length));
        check(records::topten_point(entry_bytes) == entry.POINT);

        std::uint8_t again[records::kTopTenSize];
        records::encode_topten(entry, records::TopTenBytes(again, records::kTopTenSize));
        const save_record reread = records::decode_topten(records::ConstTopTenBytes(again, records::kTopTenSize));
        check(std::strcmp(reread.NAME, entry.NAME) == 0);
        check(reread.POINT == entry.POINT);
        // The percentage's bits come through unchanged, NaN payloads included.
        check(std::memcmp(&reread.PERCENT, &entry.PERCENT, sizeof entry.PERCENT) == 0);
        check(std::memcmp(again + records::kTopTenPercentOffset, bytes.data() + records::kTopTenPercentOffset, 4) == 0);
        ++count;
    }
    check(reader.error() == 0);
    check(count == size / records::kTopTenSize);
    return 0;
}
