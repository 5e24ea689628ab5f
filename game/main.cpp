// The game in a terminal.
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "game/board.h"
#include "game/main_loop.h"
#include "platform/backend.h"
#include "platform/terminal/terminal_backend.h"

int main() {
    std::setlocale(LC_ALL, "");
    std::unique_ptr<pc::Backend> terminal;
    try {
        terminal = pc::make_terminal_backend();
    } catch (const std::exception& e) {
        // Not a terminal, or one that cannot show the game: say so and stop.
        std::fprintf(stderr, "fifteen: %s\n", e.what());
        return 1;
    }
    pc::set_backend(terminal.get());
    reset_game_state();

    int code = 0;
    const char* failure = nullptr;
    std::string failure_text;
    try {
        game_main();
    } catch (const pc::ProgramExit& e) {
        code = e.code;
    } catch (const std::exception& e) {
        failure_text = e.what();
        failure = failure_text.c_str();
        code = 1;
    }
    terminal->tone(0);  // a tone still sounding stops with the program
    pc::set_backend(nullptr);
    terminal.reset();   // hands the terminal back as it was found
    if (failure) std::fprintf(stderr, "fifteen: %s\n", failure);
    return code;
}
