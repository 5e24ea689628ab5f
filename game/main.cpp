// The game in a terminal.
#include <clocale>
#include <cstdio>
#include <exception>

#include "game/board.h"
#include "game/main_loop.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/terminal/terminal_backend.h"

int main() {
    std::setlocale(LC_ALL, "");
    int code = 0;
    const char* failure = nullptr;
    auto terminal = pc::make_terminal_backend();
    pc::set_backend(terminal.get());
    reset_game_state();
    try {
        game_main();
    } catch (const pc::ProgramExit& e) {
        code = e.code;
    } catch (const std::exception& e) {
        failure = e.what();
        code = 1;
    }
    terminal->tone(0);
    terminal.reset();  // hands the terminal back as it was found
    if (failure) std::fprintf(stderr, "fifteen: %s\n", failure);
    return code;
}
