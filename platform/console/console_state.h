// What the console services carry from one call to the next, and helpers
// shared by the console and BIOS files.
#pragma once
#include <cstdint>

namespace pc {

struct ConsoleState {
    // The scan code that getch() owes after returning 0 for a key without a
    // character; 0 when none is owed.
    int pending_scan_code = 0;
    // The tone the speaker plays now (0 = silent).
    int tone_hz = 0;
};

// The machine's console state.
ConsoleState& console_state();

// Scrolls the rectangle rows top..bottom, columns left..right (0-based,
// inclusive) up or down by lines (0 or more than its height = blank it all),
// filling the rows that come free with spaces in attr.
void scroll_window(int top, int left, int bottom, int right, int lines, bool up,
                   std::uint8_t attr);

// Presents, waits until a key word is there and removes it. A key read here
// supersedes a scan code getch() still owes for an earlier key.
std::uint16_t wait_key_word();

// The machine's console state, field by field.
int& pending_scan_code();
int& current_tone();

}  // namespace pc
