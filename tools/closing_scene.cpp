// The closing scene: curtains with rising tones, then up to four messages.
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/curtains.h"
#include "tools/effects.h"

void end(const char* message1, const char* message2, const char* message3, const char* message4) {
    using namespace pc;
    setfillstyle(LINE_FILL, 8);
    close_curtains(8, 72, 632, 432, 5, 80, 40, 50, 400);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    // Each message is typed out, then drawn again 2 pixels to the right at
    // once, which thickens it. The first keeps the caller's colour.
    displayMe(32, 136, message1, 50);
    displayMe(34, 136, message1, 0);
    setcolor(10);
    displayMe(32, 176, message2, 50);
    displayMe(34, 176, message2, 0);
    setcolor(11);
    displayMe(32, 216, message3, 10);
    displayMe(34, 216, message3, 0);
    setcolor(13);
    outtextxy(32, 352, message4);
    pc::sleep(1);
}
