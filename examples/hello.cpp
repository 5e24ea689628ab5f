// A program on the fifteen toolkit, in the terminal it is started from.
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>

#include "greeting.h"
#include "platform/terminal/terminal_backend.h"

int main() {
    std::setlocale(LC_ALL, "");  // the PC's glyphs need the UTF-8 locale
    std::unique_ptr<pc::Backend> terminal;
    try {
        terminal = pc::make_terminal_backend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hello: %s\n", e.what());
        return 1;
    }
    pc::set_backend(terminal.get());
    int key = 0, code = 0;
    try {
        key = greeting();
    } catch (const pc::ProgramExit& e) {
        code = e.code;
    }
    pc::set_backend(nullptr);
    terminal.reset();  // the terminal is handed back as it was found
    if (code == 0) std::printf("dismissed with '%c'\n", key);
    return code;
}
