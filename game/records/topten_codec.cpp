/*
 * Converts table entries to and from their 26 stored bytes field by field, so the struct's padding
 * stays out of the file.
 */
#include "game/records/topten_codec.h"

#include <cstring>

#include "game/records/byte_order.h"

namespace records {

void encode_topten(const save_record& entry, TopTenBytes out) {
    std::uint8_t* name = out.data() + kTopTenNameOffset;
    const std::size_t length = ::strnlen(entry.NAME, kMaxTopTenName);
    // Clearing all 20 bytes also supplies the terminator, as length is at most 19: "ANN" becomes
    // three letters and 17 zeros.
    std::memset(name, 0, kTopTenNameSize);
    std::memcpy(name, entry.NAME, length);
    put_i16(out.data() + kTopTenPointOffset, entry.POINT);
    put_f32(out.data() + kTopTenPercentOffset, entry.PERCENT);
}

save_record decode_topten(ConstTopTenBytes in) {
    save_record entry{};
    const std::string_view name = topten_name(in);
    // At most 19 characters arrive, so the last byte of the zeroed NAME remains its terminator.
    std::memcpy(entry.NAME, name.data(), name.size());
    entry.POINT = get_i16(in.data() + kTopTenPointOffset);
    entry.PERCENT = get_f32(in.data() + kTopTenPercentOffset);
    return entry;
}

std::string_view topten_name(ConstTopTenBytes in) {
    const char* name = reinterpret_cast<const char*>(in.data() + kTopTenNameOffset);
    return std::string_view(name, ::strnlen(name, kMaxTopTenName));
}

std::int16_t topten_point(ConstTopTenBytes in) { return get_i16(in.data() + kTopTenPointOffset); }

}  // namespace records
