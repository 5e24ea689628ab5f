// A program on the fifteen toolkit, in the terminal it is started from.
#include <cstdio>

#include "greeting.h"
#include "platform/host/host.h"
#include "platform/terminal/terminal_backend.h"

int main() {
    int key = 0;
    const int code = pc::run_program("hello", pc::make_terminal_backend, [&] { key = greeting(); });
    if (code == 0) std::printf("dismissed with '%c'\n", key);
    return code;
}
