/*
 * Holds the one screen, filled with blanks on first use, and ignores pokes outside it.
 */
#include "platform/screen_memory.h"

namespace pc {

Screen& screen() {
    static Screen the_screen = [] {
        Screen s;
        // The character sits at the even offset, its attribute at the odd one.
        for (int i = 0; i < kScreenBytes; i += 2) {
            s.cells[i] = ' ';
            s.cells[i + 1] = kDefaultAttr;
        }
        return s;
    }();
    return the_screen;
}

void poke_video(int offset, std::uint8_t value) {
    if (offset >= 0 && offset < kScreenBytes) screen().cells[offset] = value;
}

std::uint8_t peek_video(int offset) {
    return offset >= 0 && offset < kScreenBytes ? screen().cells[offset] : 0;
}

}  // namespace pc
