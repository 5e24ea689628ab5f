// Console key and line input on the keyboard buffer.
#include <cstring>

#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "platform/waiting/waiting.h"

namespace pc {

namespace {
// A key without a character: character 0, or 0xE0 on a grey key of the
// enhanced keyboard. 0xE0 with scan code 0 is the character alpha, typed.
bool is_extended(std::uint16_t word) {
    const int ch = word & 0xFF;
    return ch == 0 || (ch == 0xE0 && (word >> 8) != 0);
}
}  // namespace

PC_HOT_PATH int& pending_scan_code() { return console_state().pending_scan_code; }

PC_HOT_PATH std::uint16_t wait_key_word() {
    // A key read here supersedes a scan code that getch() still owes for an
    // earlier key, so that code never surfaces later as a stray key.
    pending_scan_code() = 0;
    wait_until_key();
    return *pop_key();
}

int getch() {
    int& pending = pending_scan_code();
    if (pending) {
        int scan = pending;
        pending = 0;
        return scan;
    }
    const std::uint16_t word = wait_key_word();
    const int ch = word & 0xFF;
    if (is_extended(word)) {
        // A key without a character: 0 now, its scan code at the next call.
        pending = word >> 8;
        return 0;
    }
    return ch;
}

int getche() {
    bool owed = pending_scan_code() != 0;
    int ch = getch();
    if (ch != 0 && !owed) putch_plain(static_cast<char>(ch));
    return ch;
}

int kbhit() {
    if (pending_scan_code()) return 1;
    return poll_key() ? 1 : 0;
}

PC_HOT_PATH void fflush_stdin() {}

char* gets(char* buffer, std::size_t size) {
    std::size_t len = 0;
    std::size_t cap = size > 0 ? size - 1 : 0;
    if (size > 0) buffer[0] = '\0';
    for (;;) {
        std::uint16_t word = wait_key_word();
        unsigned char ch = word & 0xFF;
        if (ch == '\r' || ch == '\n') {
            putch_plain('\n');
            if (size > 0) buffer[len] = '\0';
            return buffer;
        }
        if ((ch == 0x1A || ch == 0x04) && len == 0) {  // Ctrl+Z, Ctrl+D: end of input
            return nullptr;
        }
        if (ch == '\b') {
            if (len > 0) {
                --len;
                putch_plain('\b');
                putch_plain(' ');
                putch_plain('\b');
            }
            continue;
        }
        // Keys without a character and other control keys are not part of a line.
        if (ch < 0x20 || ch == 0x7F || is_extended(word)) continue;
        if (len >= cap) continue;  // the buffer is full: refuse, do not echo
        buffer[len++] = static_cast<char>(ch);
        buffer[len] = '\0';
        putch_plain(static_cast<char>(ch));
    }
}

int bioskey(int cmd) {
    switch (cmd) {
    case 0:
        return wait_key_word();
    case 1: {
        auto k = poll_key();
        return k ? *k : 0;
    }
    case 2:
        return keyboard_flags();
    default:
        return 0;
    }
}

}  // namespace pc
