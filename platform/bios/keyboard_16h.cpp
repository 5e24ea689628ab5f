// BIOS keyboard services (interrupt 16h): read a key word, check for one,
// read the shift state.
#include "platform/bios/services.h"
#include "platform/console/console_state.h"
#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "platform/waiting/waiting.h"

namespace pc {
namespace {
constexpr std::uint16_t kZeroFlag = 0x40;
}  // namespace

PC_HOT_PATH void keyboard_service(const REGS& in, REGS& out) {
    switch (in.h.ah) {
    case 0x00:
    case 0x10:
        out.x.ax = wait_key_word();
        break;
    case 0x01:
    case 0x11: {
        auto k = poll_key();
        if (k) {
            out.x.ax = *k;
            out.x.flags &= static_cast<std::uint16_t>(~kZeroFlag);
        } else {
            out.x.flags |= kZeroFlag;
        }
        break;
    }
    case 0x02:
        out.h.al = keyboard_flags();
        break;
    default:
        break;
    }
}

}  // namespace pc
