#include "platform/machine.h"

#include <cstdint>

#include "platform/console_state.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"

namespace pc {

void reset_machine() {
    Screen& s = screen();
    for (int i = 0; i < kScreenBytes; i += 2) {
        s.cells[i] = ' ';
        s.cells[i + 1] = kDefaultAttr;
    }
    s.cursor = Cursor{};
    s.window = TextWindow{};
    s.text_attr = kDefaultAttr;
    clear_keys();
    keyboard_flags() = 0;
    pending_scan_code() = 0;
    current_tone() = 0;
    last_delay_deadline() = INT64_MIN;
}

}  // namespace pc
