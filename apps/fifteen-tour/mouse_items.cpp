// The mouse driver's own services: the mouse-state line and a pointer kept
// inside a box.
#include "apps/fifteen-tour/tour_items.h"
#include "apps/fifteen-tour/tour_prompts.h"
#include "platform/console/console.h"
#include "tools/mouse_state_line.h"
#include "tools/tools.h"

namespace tour {

void run_mouse_state() {
    begin_service("test: the mouse-state line");
    if (!need_mouse()) return;
    // The line shows the driver's values (vertical position as Row, the
    // horizontal one as Column) until a key is pressed.
    int button = 0, row = 0, column = 0;
    while (!pc::kbhit()) {
        getmousepos(&button, &row, &column);
        test(button, row, column);
        print2vdu(24, -1, "Move the mouse, press its buttons; any key ends.", 0, 7, 0);
    }
    wait_any_key();
}

void run_restricted_pointer() {
    begin_service("restrictmouseptr: the pointer kept in a box");
    if (!need_mouse()) return;
    draw_box(5, 20, 19, 59, '\xB1', 0, 3, 0);
    restrictmouseptr(21 * 8, 6 * 8, 58 * 8, 18 * 8);
    print2vdu(21, 19, "The pointer cannot leave the box; any key ends.", 0, 7, 0);
    int button = 0, row = 0, column = 0;
    while (!pc::kbhit()) {
        getmousepos(&button, &row, &column);
        pc::gotoxy(22, 21);
        pc::printf("Row %3d  Column %3d  Buttons %d ", row, column, button);
    }
    wait_any_key();
    restrictmouseptr(0, 0, 639, 199);  // the whole screen again
}

}  // namespace tour
