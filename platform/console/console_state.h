// What the console services carry from one call to the next, and helpers
// shared by the console, keyboard and BIOS files.
#pragma once
#include <cstdint>

#include "platform/console/poll_pacing.h"

namespace pc {

struct ConsoleState {
    // The scan code that getch() owes after returning 0 for a key without a
    // character; 0 when none is owed.
    int pending_scan_code = 0;
    // When the last pause ended, on the backend's clock.
    std::int64_t last_delay_deadline = INT64_MIN;
    // The tone the speaker plays now (0 = silent).
    int tone_hz = 0;
    // The run of polls since the program last really waited.
    PollPacing polling;
};

// Hands the current screen memory and cursor to the backend.
void present_screen();

// Scrolls the rectangle rows top..bottom, columns left..right (0-based,
// inclusive) up or down by lines (0 or more than its height = blank it all),
// filling the rows that come free with spaces in attr.
void scroll_window(int top, int left, int bottom, int right, int lines, bool up,
                   std::uint8_t attr);

// The machine's console state, field by field.
int& pending_scan_code();
std::int64_t& last_delay_deadline();
int& current_tone();

}  // namespace pc
