// The game in a browser page: the same program as the terminal's and the
// window's, on the web backend.
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/host.h"
#include "platform/web/web_backend.h"

int main() {
    const int code = pc::run_program("fifteen", pc::make_web_backend, [] {
        reset_game_state();
        game_main();
    });
    pc::web_program_ended(code);
    return code;
}
