// The loading bar of the graphics screen: 20 segments of 11 pixels with
// gaps of 2, each filled left to right by outlines one pixel wider each
// step, with a console counter and the word "LOADING " redrawn in the
// segment's colour.
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/password.h"

void loading(int color, int speed) {
    using namespace pc;
    const unsigned pause = speed > 0 ? static_cast<unsigned>(speed) : 0u;
    setcolor(0);
    int j = 160, i = 160, cnt = 5, clrflag = 0;
    while (i < 420) {
        gotoxy(35, 25);
        pc::printf("%d", cnt);
        rectangle(j, 375, i, 405);
        delay(pause);
        outtextxy(255, 340, "LOADING ");
        if (i == j + 10) {
            j += 13;
            i = j;
            if (clrflag == 1) {
                clrflag = 0;
                setcolor(color);
            } else {
                clrflag = 1;
                setcolor(8);
            }
            cnt += 5;
        }
        ++i;
    }
    delay(500);
}
