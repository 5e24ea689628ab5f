// The game, in a terminal or a window.
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/backend_choice.h"

int main(int argc, char** argv) {
    const pc::ProgramInfo info{"fifteen", "The fifteen-tile sliding puzzle on an emulated PC.", "fifteen(6)"};
    return pc::run_with_options(info, argc, argv, [] {
        reset_game_state();
        game_main();
    });
}
