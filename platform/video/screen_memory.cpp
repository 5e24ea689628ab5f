/*
 * Both accesses test the offset against 0 to 3999 before indexing the machine's one cell array.
 */
#include "platform/video/screen_memory.h"

namespace pc {

void poke_video(int offset, std::uint8_t value) {
    if (offset >= 0 && offset < kScreenBytes) screen().cells[offset] = value;
}

std::uint8_t peek_video(int offset) {
    return offset >= 0 && offset < kScreenBytes ? screen().cells[offset] : 0;
}

}  // namespace pc
