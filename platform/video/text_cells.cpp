/*
 * Fills one shared blank screen on the first call.
 */
#include "platform/video/text_cells.h"

namespace pc {

const ScreenCells& blank_cells() {
    static const ScreenCells cells = [] {
        ScreenCells c{};
        // Even offsets hold characters, odd ones their attributes.
        for (int i = 0; i < kScreenBytes; i += 2) {
            c[i] = ' ';
            c[i + 1] = kDefaultAttr;
        }
        return c;
    }();
    return cells;
}

}  // namespace pc
