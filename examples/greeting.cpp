#include "greeting.h"

#include "tools/tools.h"

int greeting() {
    cls();
    fillcolor(0, 0, 24, 79, ' ', 1, 7, 0);  // a blue screen behind it
    return messagebox(10, 22, "Hello from the fifteen toolkit", "HELLO ", 219, 4, 7, 0, 0);
}
