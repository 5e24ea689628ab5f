// The file operations behind the saved-game store: savegame.dat as a
// sequence of 6027-byte records. Each operation holds the DirectoryLock for
// its whole duration and closes the file before it returns. What the player
// sees of them (names, message boxes) is the game's business.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

#include "game/board.h"
#include "game/records/record_rewrite.h"

namespace records {

// Appends the record to savegame.dat, creating the file when it is missing.
// Returns 0 or the errno value of the failure (nothing is then added): a
// link is refused with ELOOP or EMLINK, a name holding no regular file with
// EISDIR or ENXIO (see open_or_create).
int append_saved_game(const struct save_game& record);

struct ListOutcome {
    bool opened = false;    // savegame.dat could be opened as a regular file
    int error = 0;          // why it could not, or a read error that ended the listing early
    std::size_t names = 0;  // records seen
};
// Hands the name of every whole record, in file order, to visit.
ListOutcome for_each_saved_name(const std::function<void(std::string_view)>& visit);

struct FindOutcome {
    bool opened = false;
    int error = 0;  // why it could not be opened, or a read error
    bool found = false;
    struct save_game record{};  // the first record of the name, decoded, when found
};
// Finds the first record, in file order, whose name equals `name` exactly.
FindOutcome find_saved_game(std::string_view name);

struct RemoveOutcome {
    bool opened = false;  // savegame.dat existed and could be opened to be changed
    RewriteOutcome rewrite;  // when not opened, rewrite.error tells why
};
// Rewrites savegame.dat without the records whose name equals `name`.
// When the file is missing nothing is created.
RemoveOutcome remove_saved_games(std::string_view name);

}  // namespace records
