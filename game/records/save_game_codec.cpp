/*
 * Converts a saved game between its struct and its packed bytes, field by field at fixed offsets.
 * Every name, whether stored, decoded or typed, is cut by the same helper, so names from these
 * sources can be compared directly.
 */
#include "game/records/save_game_codec.h"

#include <algorithm>
#include <cstring>

#include "game/records/byte_order.h"

namespace records {

namespace {
// Stops at the first zero or at the limit, so text without a terminator is never read past it. The
// view borrows the caller's memory.
std::string_view bounded_text(const char* text, std::size_t limit) {
    return std::string_view(text, ::strnlen(text, limit));
}
}  // namespace

void encode_save_game(const struct save_game& record, SaveGameBytes out) {
    std::uint8_t* name = out.data() + kSaveNameOffset;
    const std::string_view text = bounded_text(record.name, kMaxGameName);
    std::memset(name, 0, kNameSize);
    // At most 24 bytes are copied into the zeroed 25, so a terminator always remains.
    std::memcpy(name, text.data(), text.size());

    std::uint8_t* log = out.data() + kSaveReplayOffset;
    for (int i = 0; i < kMaxMoves; ++i) put_i16(log + 2 * i, record.replay[i]);

    put_i16(out.data() + kSaveCountOffset, record.rpcount);
}

struct save_game decode_save_game(ConstSaveGameBytes in) {
    struct save_game record{};
    const std::string_view name = save_game_name(in);
    std::memcpy(record.name, name.data(), name.size());  // the rest stays zero

    const std::uint8_t* log = in.data() + kSaveReplayOffset;
    for (int i = 0; i < kMaxMoves; ++i) record.replay[i] = get_i16(log + 2 * i);

    const std::int16_t count = get_i16(in.data() + kSaveCountOffset);
    // A stored -1 becomes 0 and 4000 becomes 3000, which keeps the count within the replay array.
    record.rpcount = std::clamp<std::int16_t>(count, 0, kMaxMoves);
    return record;
}

std::string_view save_game_name(ConstSaveGameBytes in) {
    return save_game_name(in.subspan<kSaveNameOffset, kNameSize>());
}

std::string_view save_game_name(std::span<const std::uint8_t, kNameSize> name_field) {
    return bounded_text(reinterpret_cast<const char*>(name_field.data()), kMaxGameName);
}

std::string_view game_name_key(const char* name) { return bounded_text(name, kMaxGameName); }

}  // namespace records
