// Key input through the BIOS keyboard service, and the Caps Lock state.
#include <cstdint>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "tools/tools.h"

PC_HOT_PATH int getkey0() {
    // The keyboard service sleeps until a key is there: no polling loop.
    pc::REGS regs{};
    regs.h.ah = 0x00;
    pc::int86(0x16, &regs, &regs);
    return regs.h.ah;
}

int getkey(int* responce_asciicode, int* responce_scancode, int* modifier_status) {
    const int k = pc::bioskey(0);
    const unsigned char ch = static_cast<unsigned char>(k & 0xFF);
    // Letters and digits of the keyboard, whatever the locale says.
    const bool alnum = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (alnum) *responce_asciicode = k;
    *responce_scancode = static_cast<std::int16_t>(k) >> 8;
    *modifier_status = pc::bioskey(2);
    return 0;
}

void caps_on() { pc::keyboard_flags() |= pc::kCapsLock; }
void caps_off() { pc::keyboard_flags() &= static_cast<std::uint8_t>(~pc::kCapsLock); }
