// Two lines of text sliding in from the right edge until they stand 30
// pixels beyond the left edge, or until a key is waiting.
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/effects.h"

void moving_txt(int row1, int row2, const char* message1, const char* message2, int color) {
    using namespace pc;
    int i = 640;
    const int bk = getbkcolor();
    // The key that stops the slide stays waiting for the next read.
    while (!kbhit()) {
        --i;
        setcolor(color);
        outtextxy(i, row1, message1);
        outtextxy(i, row2, message2);
        delay(5);
        if (i == -30) return;
        // Drawn again in the background colour: erased.
        setcolor(bk);
        outtextxy(i, row1, message1);
        outtextxy(i, row2, message2);
    }
}
