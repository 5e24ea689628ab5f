// A program on the fifteen toolkit, in the terminal it is started from or,
// with --window, in a window of its own.
#include <cstdio>

#include "greeting.h"
#include "platform/host/backend_choice.h"

int main(int argc, char** argv) {
    int key = 0;
    const int code = pc::run_with_options({"hello", "A message box on the fifteen toolkit."}, argc, argv,
                                          [&] { key = greeting(); });
    if (code == 0 && key) std::printf("dismissed with '%c'\n", key);
    return code;
}
