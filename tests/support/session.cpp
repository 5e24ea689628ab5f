/*
 * Gives each session fresh game state, runs the game through the session's run, and turns screen
 * cells into strings.
 */
#include "tests/support/session.h"

#include "game/board.h"
#include "game/main_loop.h"

namespace test {

// The backend and machine members are already built here.
Session::Session() { reset_game_state(); }

Outcome Session::run_game() {
    return run([] { game_main(); });
}

std::string frame_text(const pc::ScreenCells& cells, int row, int col, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out += static_cast<char>(pc::char_at(cells, row, col + i));
    return out;
}

std::string Session::text(int row, int col, int length) { return frame_text(cells(), row, col, length); }

}  // namespace test
