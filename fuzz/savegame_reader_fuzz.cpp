// Fuzzes the reading of savegame.dat: any bytes, read as records, decoded,
// and their logs applied to the board as the replay applies them.
#include <cstdlib>
#include <cstring>

#include "fuzz/memory_file.h"
#include "game/board.h"
#include "game/records/record_reader.h"
#include "game/records/save_game_codec.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The blank stays on the board and the board stays a permutation of 0..15.
void check_board() {
    check(row >= 0 && row <= 3 && column >= 0 && column <= 3);
    check(box[row][column] == 0);
    unsigned seen = 0;
    for (const auto& r : box)
        for (std::int16_t v : r) {
            check(v >= 0 && v <= 15);
            seen |= 1u << v;
        }
    check(seen == 0xFFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = fuzz::memory_file_with(data, size);
    // The name scan of listing and searching sees the same names, in order.
    records::RecordPrefixReader names(fd, records::kSaveGameSize, kNameSize);
    // Chunks of a few records, so that short inputs cross chunk boundaries too.
    records::RecordReader reader(fd, records::kSaveGameSize, 3);
    std::size_t count = 0;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        check(bytes.size() == records::kSaveGameSize);
        const records::ConstSaveGameBytes record(bytes.data(), records::kSaveGameSize);
        const save_game game = records::decode_save_game(record);
        const std::size_t name_length = ::strnlen(game.name, sizeof game.name);
        check(name_length <= records::kMaxGameName);
        check(records::save_game_name(record) == std::string_view(game.name, name_length));
        const auto field = names.next();
        check(field.size() == static_cast<std::size_t>(kNameSize) && names.index() == count);
        check(records::save_game_name(field.first<kNameSize>()) == records::save_game_name(record));
        check(game.rpcount >= 0 && game.rpcount <= kMaxMoves);
        // The log as it stands in the file, entry by entry, little-endian.
        for (int i = 0; i < kMaxMoves; ++i)
            check(game.replay[i] == static_cast<std::int16_t>(bytes[records::kSaveReplayOffset + 2 * i] |
                                                          bytes[records::kSaveReplayOffset + 2 * i + 1] << 8));

        // Written back and read again, the record is the same.
        std::uint8_t again[records::kSaveGameSize];
        records::encode_save_game(game, records::SaveGameBytes(again, records::kSaveGameSize));
        const save_game reread = records::decode_save_game(records::ConstSaveGameBytes(again, records::kSaveGameSize));
        check(std::memcmp(&reread.name, &game.name, sizeof game.name) == 0);
        check(std::memcmp(reread.replay, game.replay, sizeof game.replay) == 0);
        check(reread.rpcount == game.rpcount);

        // Its moves from the start board: the ones off the board are refused.
        reset_game();
        for (int i = 0; i < game.rpcount; ++i) {
            slide(game.replay[i]);
            check_board();
        }
        ++count;
    }
    check(reader.error() == 0);
    check(names.next().empty() && names.error() == 0);
    check(count == size / records::kSaveGameSize);
    check(reader.short_tail() == (size % records::kSaveGameSize != 0));
    return 0;
}
