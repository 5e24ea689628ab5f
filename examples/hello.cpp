// A program on the fifteen toolkit, in the terminal it is started from or,
// with --window, in a window of its own. The password its prompt expects is
// the one in HELLO_PASSWORD.
#include <cstdio>
#include <cstdlib>

#include "greeting.h"
#include <fifteen/platform/host/backend_choice.h>

int main(int argc, char** argv) {
    const char* password = std::getenv("HELLO_PASSWORD");
    int key = 0;
    const int code = pc::run_with_options({"hello", "Menus, a password prompt and a message box on the fifteen toolkit."},
                                          argc, argv, [&] { key = greeting(password); });
    if (code == 0 && key) std::printf("dismissed with '%c'\n", key);
    return code;
}
