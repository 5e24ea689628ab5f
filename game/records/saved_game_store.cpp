#include "game/records/saved_game_store.h"

#include <array>
#include <cerrno>

#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/file_names.h"
#include "game/records/record_append.h"
#include "game/records/record_reader.h"
#include "game/records/save_game_codec.h"

namespace records {

namespace {
ConstSaveGameBytes as_record(std::span<const std::uint8_t> bytes) {
    return ConstSaveGameBytes(bytes.data(), kSaveGameSize);
}
}  // namespace

int append_saved_game(const struct save_game& record) {
    std::array<std::uint8_t, kSaveGameSize> bytes{};
    encode_save_game(record, bytes);

    DirectoryLock lock;
    bool created = false;
    FileHandle file = open_or_create(kSaveGameFile, &created);
    if (!file.is_open()) return errno;
    if (created) {
        if (const int error = sync_current_directory()) return error;
    }
    return append_record(file.fd(), bytes);
}

ListOutcome for_each_saved_name(const std::function<void(std::string_view)>& visit) {
    ListOutcome outcome;
    DirectoryLock lock;
    FileHandle file = open_existing(kSaveGameFile, false);
    if (!file.is_open()) return outcome;
    outcome.opened = true;
    RecordReader reader(file.fd(), kSaveGameSize);
    for (auto record = reader.next(); !record.empty(); record = reader.next()) {
        ++outcome.names;
        visit(save_game_name(as_record(record)));
    }
    outcome.error = reader.error();
    return outcome;
}

FindOutcome find_saved_game(std::string_view name) {
    FindOutcome outcome;
    DirectoryLock lock;
    FileHandle file = open_existing(kSaveGameFile, false);
    if (!file.is_open()) return outcome;
    outcome.opened = true;
    RecordReader reader(file.fd(), kSaveGameSize);
    for (auto record = reader.next(); !record.empty(); record = reader.next()) {
        if (save_game_name(as_record(record)) == name) {
            outcome.found = true;
            outcome.record = decode_save_game(as_record(record));
            return outcome;
        }
    }
    outcome.error = reader.error();
    return outcome;
}

RemoveOutcome remove_saved_games(std::string_view name) {
    RemoveOutcome outcome;
    DirectoryLock lock;
    FileHandle file = open_existing(kSaveGameFile, true);
    if (!file.is_open()) {
        outcome.rewrite.error = errno;
        return outcome;
    }
    outcome.opened = true;
    outcome.rewrite = rewrite_records(file.fd(), kSaveGameFile, kSaveGameSize,
                                      [name](std::span<const std::uint8_t> record) {
                                          return save_game_name(as_record(record)) != name;
                                      });
    return outcome;
}

}  // namespace records
