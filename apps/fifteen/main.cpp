// The game, in a terminal.
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/host.h"
#include "platform/terminal/terminal_backend.h"

int main() {
    return pc::run_program("fifteen", pc::make_terminal_backend, [] {
        reset_game_state();
        game_main();
    });
}
