// The game, in a terminal or a window.
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/backend_choice.h"

int main(int argc, char** argv) {
    return pc::run_with_options({"fifteen", "The fifteen-tile sliding puzzle on an emulated PC."}, argc, argv, [] {
        reset_game_state();
        game_main();
    });
}
