/// \file
/// Text and graphics effects: a console progress bar, animated texts on the
/// graphics screen (which the caller has opened), a number's bits and the
/// date and time as text.
#pragma once
#include <ctime>

/// A bar of `symbol` on console row y, columns start_x to end_x (from 1), on
/// fillbkclr; with style 1 refilled cell by cell on fillclr over about
/// dlytime milliseconds. The cursor ends at column start_x of row y + 1.
void progressbar(int start_x, int end_x, int y, char symbol, int style, int dlytime, int fillclr,
                 int fillbkclr);

/// Types ch out at (x, y), one character every 16 pixels from x + 8, with
/// delayTime milliseconds after each (and once more at the end).
void displayMe(int x, int y, const char* ch, int delayTime);

/// The closing scene: curtains with rising tones over (8, 72)-(632, 432),
/// three typed messages and a fourth at once, then one second's pause.
void end(const char* message1, const char* message2, const char* message3, const char* message4);

/// Slides two lines in from the right edge, one pixel every 5 ms, until their
/// left ends stand 30 pixels beyond the left edge or a key is waiting (which
/// is left for the next read; the lines are then erased).
void moving_txt(int row1, int row2, const char* message1, const char* message2, int color);

/// Piles offset copies of text near the top-left corner in changing colours,
/// in the triplex font at `size`, 100 ms apart.
void blink_txt(int startrow, int endrow, const char* text, int size);

/// Prints the 16 bits of n, highest first, as "0" and "1". Returns 0.
int showbits(int n);

/// The local date and time as "Www Mmm dd hh:mm:ss yyyy\n" (26 bytes with the
/// terminator) into string, which holds at least 26 bytes. The time read is
/// kept in t.
void get_str_time(char* string);
/// The time get_str_time read last.
extern std::time_t t;
