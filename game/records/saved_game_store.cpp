#include "game/records/saved_game_store.h"

#include <array>
#include <cerrno>
#include <utility>

#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/file_names.h"
#include "game/records/record_append.h"
#include "game/records/record_reader.h"
#include "game/records/save_game_codec.h"
#include "platform/runtime/system_calls.h"

namespace records {

namespace {
// Scans read only the name field of each record: a listing or a search of a
// large store then costs a small read per record, not the whole file.
constexpr std::size_t kNameField = kNameSize;

std::string_view name_in(std::span<const std::uint8_t> name_field) {
    return save_game_name(name_field.first<kNameSize>());
}
}  // namespace

int append_saved_game(const struct save_game& record) {
    std::array<std::uint8_t, recsize> bytes{};
    encode_save_game(record, bytes);

    DirectoryLock lock;
    bool created = false;
    FileHandle file = open_or_create(kSaveGameFile, &created);
    if (!file.is_open()) return errno;
    if (created) {
        if (const int error = sync_current_directory()) return error;
    }
    return append_record(file.fd(), kSaveGameFile, bytes);
}

namespace {
// Runs scan(fd, reader, outcome) over the names of savegame.dat, opened for
// reading under the lock; an outcome whose file could not be opened tells
// why in its error.
template <typename Outcome, typename Scan>
Outcome scan_names(Scan scan) {
    Outcome outcome;
    DirectoryLock lock;
    FileHandle file = open_existing(kSaveGameFile, false);
    if (!file.is_open()) {
        outcome.error = errno;
        return outcome;
    }
    outcome.opened = true;
    RecordPrefixReader reader(file.fd(), recsize, kNameField);
    scan(file.fd(), reader, outcome);
    return outcome;
}
}  // namespace

ListOutcome for_each_saved_name(const std::function<void(std::string_view)>& visit) {
    return scan_names<ListOutcome>([&visit](int, RecordPrefixReader& reader, ListOutcome& outcome) {
        for (auto name = reader.next(); !name.empty(); name = reader.next()) {
            ++outcome.names;
            visit(name_in(name));
        }
        outcome.error = reader.error();
    });
}

FindOutcome find_saved_game(std::string_view name) {
    return scan_names<FindOutcome>([name](int fd, RecordPrefixReader& reader, FindOutcome& outcome) {
        for (auto field = reader.next(); !field.empty(); field = reader.next()) {
            if (name_in(field) != name) continue;
            std::array<std::uint8_t, recsize> record{};
            const off_t at = static_cast<off_t>(reader.index() * recsize);
            const ssize_t got = pc::sys::pread_full(fd, record.data(), record.size(), at);
            if (got != static_cast<ssize_t>(record.size())) {
                outcome.error = got < 0 ? errno : EIO;
                return;
            }
            outcome.found = true;
            outcome.record = decode_save_game(record);
            return;
        }
        outcome.error = reader.error();
    });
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
    outcome.rewrite = rewrite_records(
        file.fd(), kSaveGameFile, recsize,
        [name](std::span<const std::uint8_t> field) { return name_in(field) != name; }, kNameField);
    // Renamed over, the old file goes once this last descriptor of it does.
    if (outcome.rewrite.replaced) close_in_background(std::move(file));
    return outcome;
}

}  // namespace records
