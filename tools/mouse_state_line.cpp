/*
 * Shows one mouse reading briefly; clearing it also erases the menu bar, hence the redraw.
 */
#include "tools/mouse_state_line.h"

#include "platform/console/console.h"
#include "tools/tools.h"

int test(int b, int r, int c) {
    gotorc(1, 0);
    pc::printf("Button:%d,Row:%d,Column %d", b, r, c);
    pc::delay(100);
    cls();
    DrawMenuBar();
    return 0;
}
