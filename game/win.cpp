// Scoring a solved game, ranking it in the ten-best table, and storing the
// winner's entry and game.
//
// The table is read and changed under the directory lock, but the lock is
// not held while the player types a name or reads a notice: another game in
// the same directory would otherwise wait on this player's keys. So once the
// name is typed, the table is ranked again under the lock before the entry
// goes in (another game may have changed it meanwhile); in a game of its
// own this finds what the first ranking left and asks nothing twice.
#include "game/win.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "game/board.h"
#include "game/records/directory_lock.h"
#include "game/records/file_names.h"
#include "game/records/record_append.h"
#include "game/saved_games.h"
#include "game/store_notices.h"
#include "game/topten_table.h"
#include "platform/console/console.h"

namespace {

using Lock = std::optional<records::DirectoryLock>;

void release(Lock& lock) {
    topten_fp.close();
    lock.reset();
}

constexpr const char* kTableLabel = "TOPTEN.DAT";  // as the player reads it

// A failure of the table: told on the console (with the reason, when the
// file was refused for what it is), a key, and the game goes on.
void report(Lock& lock, const char* text, int error = 0) {
    release(lock);
    print_refusal_reason(kTableLabel, error);
    pc::printf("%s", text);
    pc::getch();
}

constexpr const char* kNotOpened =
    "\n\n\t\tERROR IN OPEN FILE GAMERCRD.GME\n\t\tYOUR RECORD IS NOT SAVED Press Any Key...";
constexpr const char* kNotRead =
    "\n\n\t\tERROR IN READING FILE TOPTEN.DAT\n\t\tYOUR RECORD IS NOT SAVED Press Any Key...";
constexpr const char* kNotWritten =
    "\n\n\t\tERROR IN WRITING FILE TOPTEN.DAT\n\t\tYOUR RECORD IS NOT SAVED Press Any Key...";
constexpr const char* kPlaceTaken =
    "\n\n\t\tTHE TOP TEN LIST WAS FILLED MEANWHILE\n\t\tYOUR RECORD IS NOT SAVED Press Any Key...";

void report_fault(Lock& lock) {
    report(lock, topten_fault() == TopTenFault::read ? kNotRead : kNotWritten);
}

// Opens topten.dat into topten_fp with the lock held, creating the file when
// it is missing (an existing file is never emptied). False, after the
// player has been told and the game reset, when it can be neither.
bool open_table(Lock& lock) {
    lock.emplace();
    topten_fp = records::open_existing(records::kTopTenFile, true);
    if (topten_fp.is_open()) return true;
    lock.reset();
    pc::printf("\n\n\t\tUNABLE TO OPEN FILE GAMERC.GME IT IS NEEDED TO CREATE THE FILE");
    pc::printf("\n\n\t\tPress Any Key...");
    pc::getch();

    lock.emplace();
    bool created = false;
    topten_fp = records::open_or_create(records::kTopTenFile, &created);
    if (created && records::sync_current_directory() != 0) topten_fp.close();
    if (topten_fp.is_open()) return true;
    report(lock, kNotOpened, errno);
    reset_game();
    return false;
}

const char* rank_prompt(int rank) {
    switch (rank) {
    case 1: return "\n\n\t\tIT IS A NEW RECORD !\n\n\t\tENTER YOUR NAME=>";
    case 2: return "\n\n\t\tYOU ARE IN SECOND POSITION!!!\n\n\t\tENTER YOUR NAME=>";
    case 3: return "\n\n\t\tYOU ARE IN THIRD POSITION!!!\n\n\t\tENTER YOUR NAME=>";
    default: return "\n\n\t\tYOU ARE IN TOP TEN LIST!!!\n\n\t\tENTER YOUR NAME=>";
    }
}

}  // namespace

int won() {
    const auto point = static_cast<std::int16_t>(1025 - hit);
    const auto per = static_cast<float>(point / 10);  // integer quotient, truncated
    pc::printf("\n\n\t\tCONGRADULATIONS ! YOU WON WITH %d POINTS\n\n\t\tYOUR PERCENTAGE IS  %.2f "
               "\n\n\t\tMAXIMUM POINT IS 1000",
               point, static_cast<double>(per));

    Lock lock;
    // topten_fp is closed on every way out, a stop that ends the program included.
    struct CloseTable {
        ~CloseTable() { topten_fp.close(); }
    } close_table;
    if (!open_table(lock)) return 0;
    int game_status = get_status(point);
    if (topten_fault() != TopTenFault::none) {
        report_fault(lock);
        return 0;
    }
    if (game_status == 0) {
        release(lock);
        return 0;
    }

    // The table's names hold 19 characters: the line takes no more.
    char name[kNameSize] = {};
    for (;;) {
        pc::printf("%s", rank_prompt(game_status));
        release(lock);
        if (pc::gets(name, records::kMaxTopTenName + 1) == nullptr) name[0] = '\0';

        lock.emplace();
        topten_fp = records::open_existing(records::kTopTenFile, true);
        if (!topten_fp.is_open()) {
            report(lock, kNotWritten, errno);
            return 0;
        }
        game_status = get_status(point);
        if (topten_fault() != TopTenFault::none) {
            report_fault(lock);
            return 0;
        }
        if (game_status == 0) {
            report(lock, kPlaceTaken);
            return 0;
        }
        const int valid = is_valid_name(name);
        if (topten_fault() != TopTenFault::none) {
            report_fault(lock);
            return 0;
        }
        if (valid) break;
        pc::printf("\nInvalid Name");
    }

    std::memset(&topten, 0, sizeof topten);
    std::memcpy(topten.NAME, name, std::strlen(name) + 1);
    topten.POINT = point;
    topten.PERCENT = per;
    std::array<std::uint8_t, records::kTopTenSize> bytes{};
    records::encode_topten(topten, bytes);
    const int error = records::append_record(topten_fp.fd(), records::kTopTenFile, bytes);
    release(lock);
    if (error != 0) {
        print_refusal_reason(kTableLabel, error);
        pc::printf("%s", kNotWritten);
        pc::getch();
    }
    // Every win that takes a place stores its game, under the same name.
    save_game(name);
    return 0;
}
