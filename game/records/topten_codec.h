// The 26-byte record of topten.dat: NAME char[20] at 0, POINT int16 at 20,
// PERCENT IEEE single at 22; packed, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One entry of the ten-best table, in memory. NAME is always terminated here;
// on disk it is laid out byte by byte by the codec below.
struct save_record {
    char NAME[20];
    std::int16_t POINT;
    float PERCENT;
};

namespace records {

constexpr std::size_t kTopTenNameSize = 20;
constexpr std::size_t kTopTenNameOffset = 0;
constexpr std::size_t kTopTenPointOffset = kTopTenNameOffset + kTopTenNameSize;  // 20
constexpr std::size_t kTopTenPercentOffset = kTopTenPointOffset + 2;             // 22
constexpr std::size_t kTopTenSize = kTopTenPercentOffset + 4;                    // 26

// The longest name the table holds: the field less its terminator.
constexpr std::size_t kMaxTopTenName = kTopTenNameSize - 1;  // 19

using TopTenBytes = std::span<std::uint8_t, kTopTenSize>;
using ConstTopTenBytes = std::span<const std::uint8_t, kTopTenSize>;

// Lays the entry out field by field: NAME up to its terminator (at most 19
// characters), zero-filled behind it; POINT; PERCENT as its IEEE bits.
void encode_topten(const save_record& entry, TopTenBytes out);

// Reads an entry from untrusted bytes. NAME comes out terminated: a field
// without a zero byte gives its first 19 characters. POINT and PERCENT are
// taken as stored (a NaN or huge PERCENT is kept as it is; nothing computes
// with it).
save_record decode_topten(ConstTopTenBytes in);

// NAME as decode_topten would give it, without decoding the rest.
std::string_view topten_name(ConstTopTenBytes in);
std::int16_t topten_point(ConstTopTenBytes in);

}  // namespace records
