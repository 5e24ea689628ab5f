// Re-enacting the live log from the start board, one key press per entry.
#include "game/replay.h"

#include <algorithm>
#include <cctype>

#include "game/board.h"
#include "game/board_screen.h"
#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "tools/tools.h"

namespace {
// An ESC logged in the record (the main loop never logs one): the exit question.
void logged_exit() {
    pc::clrscr();
    pc::printf("\nEXIT??? [Y/N] ? ");
    if (std::toupper(pc::getche()) == 'Y') {
        setdefaultmode();
        pc::exit(0);
    }
}
}  // namespace

// The log may come from a file written elsewhere: its count is held to
// 0..3000, and an arrow entry that would take the blank off the board is not
// made (like an entry of no meaning, it still costs its key press). Entries
// are consumed in order and only the moves actually made are kept, at the
// front of the log; when the replay ends, early by ESC or at the end, the
// log holds exactly the moves from the start board to the position reached,
// so that play goes on from there and a later save replays to it.
int replay_game() {
    mode = 1;
    reset_game();
    prnbox();

    const int count = std::clamp<int>(save.rpcount, 0, kMaxMoves);
    int made = 0;
    for (int i = 0; i < count; ++i) {
        gotorc(16, 10);
        pc::printf("Press Any Key[Don't Press Aroow Keys]...");
        if (getkey0() == pc::scan::Esc) break;
        const int entry = save.replay[i];
        // slide() makes only arrow moves that stay on the board.
        if (slide(entry)) {
            count_move();
            save.replay[made++] = static_cast<std::int16_t>(entry);
            prnbox();
        } else if (entry == pc::scan::Esc) {
            logged_exit();
        }
    }
    save.rpcount = static_cast<std::int16_t>(made);

    pc::printf("\n\nDO YOU WISH TO CONTINUE THIS GAME[Y/N]???");
    return std::toupper(pc::getche()) == 'Y' ? 1 : 0;
}
