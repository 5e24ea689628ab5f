// The store of named games in savegame.dat: save, list, load and delete.
// The file work is done under the directory lock by the records layer; what
// the player sees (names, notices) is done here, once the file is closed and
// the lock released, so that no other game waits on a key press here.
#include "game/saved_games.h"

#include <cstring>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/name_lines.h"
#include "game/records/file_handle.h"
#include "game/records/save_game_codec.h"
#include "game/records/saved_game_store.h"
#include "game/replay.h"
#include "game/store_notices.h"
#include "platform/console/console.h"

namespace {

constexpr const char* kFileLabel = "SAVEGAME.DAT";  // as the player reads it

}  // namespace

int save_game(const char* game_name) {
    const std::string_view name = records::game_name_key(game_name);
    std::memset(save.name, 0, sizeof save.name);
    std::memcpy(save.name, name.data(), name.size());
    if (const int error = records::append_saved_game(save)) {
        print_refusal_reason(kFileLabel, error);
        store_notice(kSaveFailed);
    }
    return 0;
}

int list_game() {
    // The names are gathered under the lock and shown once it is released.
    NameLines lines;
    const records::ListOutcome outcome =
        records::for_each_saved_name([&lines](std::string_view name) { lines.add(name); });
    lines.print();
    if (!outcome.opened) {
        // A file that cannot be opened is told as such, never as an empty store.
        print_refusal_reason(kFileLabel, outcome.error);
        store_notice(kOpenFailed);
        return 0;
    }
    if (outcome.error != 0) store_notice(kReadFailed);
    if (outcome.names == 0) {
        if (outcome.error == 0) store_notice(kNoRecords);
        return 0;
    }
    return 1;
}

int load_game(const char* name) {
    const records::FindOutcome found = records::find_saved_game(records::game_name_key(name));
    if (!found.found) {
        if (found.opened && found.error != 0) store_notice(kReadFailed);
        return 0;
    }
    save = found.record;
    if (!replay_game()) {
        // Back to the start board; the log starts again with it.
        reset_game();
        save.rpcount = 0;
    }
    return 1;
}

int remove_game(const char* name) {
    pc::printf("%s", name);
    const records::RemoveOutcome outcome = records::remove_saved_games(records::game_name_key(name));
    if (!outcome.opened) {
        print_refusal_reason(kFileLabel, outcome.rewrite.error);
        // A link is there and readable, but is not to be written through.
        store_notice(records::is_link_refusal(outcome.rewrite.error) ? kWriteFailed : kOpenFailed);
        return 0;
    }
    if (outcome.rewrite.error != 0) store_notice(kWriteFailed);
    return outcome.rewrite.replaced && outcome.rewrite.dropped > 0 ? 1 : 0;
}
