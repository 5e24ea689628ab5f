// Start-up, the key loop and the commands behind ESC and F1 to F5.
#include "game/main_loop.h"

#include <cctype>
#include <cstring>

#include "game/board.h"
#include "game/board_screen.h"
#include "game/saved_games.h"
#include "platform/console/console.h"
#include "platform/hot_path.h"
#include "platform/keyboard/key_codes.h"
#include "tools/tools.h"

namespace {

// Every message box of the loop: a plain green frame, yellow on black.
int notice(int r, int c, const char* message, const char* heading) {
    return messagebox(r, c, message, heading, ' ', 2, 0, 14, 0);
}

// Reads a game name; false when the player ended input instead (Ctrl+Z/D).
bool read_name(char (&gname)[kNameSize]) { return pc::gets(gname, sizeof gname) != nullptr; }

bool is_yes(int key) { return std::toupper(key) == 'Y'; }

bool key_accepted(int code) {
    switch (code) {
    case pc::scan::Esc:
    case pc::scan::F1:
    case pc::scan::F2:
    case pc::scan::F3:
    case pc::scan::F4:
    case pc::scan::F5:
        return true;
    case pc::scan::Up:
    case pc::scan::Down:
    case pc::scan::Left:
    case pc::scan::Right:
        return move_possible(code);
    default:
        return false;
    }
}

void exit_dialogue() {
    pc::clrscr();
    pc::printf("\nEXIT??? [Y/N] ? ");
    if (!is_yes(pc::getche())) {
        prnbox();
        return;
    }
    if (is_yes(notice(10, 40, "SAVE GAME[Y/N]??? ", "SAVE "))) {
        char gname[kNameSize];
        pc::printf("\nEnter a Name to this game\x10 ");
        if (read_name(gname)) save_game(gname);
    }
    setdefaultmode();
    pc::exit(0);
}

void help() {
    pc::clrscr();
    pc::printf(
        "\n\n\tIT IS A SIMPLE GAME PROGRAM\n  HELP:\tYOU HAVE TO DO ONLY MADE THE ABOVE TABLE IN "
        "TO\n\tASSENDING ORDER IN ROW MAJOUR ORDERING BY PRESSING ARROW KEYS\nPress Any Key...");
    pc::getch();
    pc::clrscr();
    prnbox();
}

void new_game() {
    reset_game();
    // The log starts again with the board, so that a game stored later
    // replays from the start board to the position it was stored in.
    save.rpcount = 0;
    prnbox();
}

// Lists the stored games, then asks with prompt for the name of one:
// false when there is none to ask for (said in a notice) or no name came.
bool listed_name(const char* prompt, char (&gname)[kNameSize]) {
    if (!list_game()) {
        notice(10, 30, "NO NAMES TO DISPLAY", "ERROR ");
        return false;
    }
    pc::printf("%s", prompt);
    return read_name(gname);
}

void load() {
    char gname[kNameSize];
    if (!listed_name("\nEnter Game name to load\x10 ", gname)) return;
    if (!load_game(gname)) {
        notice(10, 30, "ERROR IN LOADING GAME ", "ERROR ");
        return;
    }
    // A declined game is back at the start board: show it, so that the
    // screen and the board agree again.
    if (hit == 0 && std::memcmp(box, cbox, sizeof box) == 0) prnbox();
}

void store() {
    char gname[kNameSize];
    pc::printf("\nEnter a Name to this game\x10 ");
    if (read_name(gname)) save_game(gname);
}

void delete_game() {
    char gname[kNameSize];
    if (!listed_name("\nEnter a Game Name to Delete=> ", gname)) return;
    if (remove_game(gname)) notice(10, 30, "GAME CLEARED SUCCESSFULLY ", "CLEAR GAME ");
    else notice(10, 30, "ERROR IN CLEAR GAME ", "ERROR ");
}

void move(int code) {
    count_move();
    log_move(code);
    slide(code);
    prnbox();
}

void start_up() {
    pc::clrscr();
    setdefaultmode();
    pc::_setcursortype(0);
    myprogressbar(12, 33, 15, 15, 1, 0, 100);
    // Any key ends the start screen; "?" first asks for the credits. The
    // key is taken here and not handed to the loop.
    if (pc::getch() == '?') about(3, 800, 2, 14, 0);
    prnbox();
}

}  // namespace

PC_HOT_PATH int game_main() {
    start_up();
    for (;;) {
        mode = 0;
        int code;
        for (;;) {
            pc::cputs_plain("\n\n\t\t\t    PRESS THE ARROW KEY");
            pc::fflush_stdin();
            code = getkey0();
            if (key_accepted(code)) break;
            write2vdu(19, 47, 'X', 0, 4, 0);
            pc::delay(300);
            pc::clrscr();
            prnbox();
        }
        switch (code) {
        case pc::scan::Esc: exit_dialogue(); break;
        case pc::scan::F1: help(); break;
        case pc::scan::F2: new_game(); break;
        case pc::scan::F3: load(); break;
        case pc::scan::F4: store(); break;
        case pc::scan::F5: delete_game(); break;
        default: move(code); break;
        }
    }
}
