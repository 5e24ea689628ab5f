// The start-up splash: a one-row bar filled cell by cell at a fixed pace.
#include "platform/console/console.h"
#include "tools/tools.h"

void myprogressbar(int row, int column, int length, int bg_color, int fg_color, int blink,
                   int speed) {
    hskin(row, column, ' ', length, bg_color, fg_color, blink);
    for (int i = 0; i < length; ++i) {
        // A filled cell swaps the empty bar's colours.
        hskin(row, column + i, ' ', 1, fg_color, bg_color, blink);
        pc::delay(static_cast<unsigned>(speed > 0 ? speed : 0));
    }
}
