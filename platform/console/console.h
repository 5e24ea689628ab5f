// The run-time library's console, keyboard, timing and speaker services,
// on the emulated screen memory. Familiar names, inside namespace pc so
// that they never clash with the C library's.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// Console text at the cursor: keeps each cell's colour, "\n" to column 0 of
// the next row, "\t" to the next multiple of 8, scrolls at the window bottom.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int puts(const char* text);          // text and a newline
void cputs_plain(const char* text);  // text as is, no formatting
void putch_plain(char ch);           // one character, colour kept

// The characters console output acts on instead of showing them: newline,
// return, tab, backspace and bell. Every other byte shows as its glyph; text
// from elsewhere that must show as it is (a name read from a file) has these
// replaced before it is printed.
constexpr bool console_acts_on(unsigned char ch) {
    return ch == '\n' || ch == '\r' || ch == '\t' || ch == '\b' || ch == '\a';
}

// Like printf, but writes the current text colour into each cell it writes
// and treats "\n" as a line feed only.
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One line from the keyboard, echoed at the cursor with Backspace editing;
// Enter ends it and is not stored. At most size-1 characters are taken:
// further characters are not accepted (nor echoed) until Enter or Backspace.
// Returns buffer, or nullptr on end of input (Ctrl+Z or Ctrl+D as the first
// key of the line) with buffer set to "".
char* gets(char* buffer, std::size_t size);

// One key's character without echo / with echo. A key without a character
// gives 0, and its scan code at the next call.
int getch();
int getche();
int kbhit();

// Input left in the standard input stream: none is ever buffered outside the
// keyboard buffer here, so this leaves the keyboard buffer alone.
void fflush_stdin();

void window(int left, int top, int right, int bottom);  // 1-based, inclusive
void clrscr();
void gotoxy(int x, int y);  // 1-based within the window
int wherex();
int wherey();
void textbackground(int color);
void textcolor(int color);
void textattr(int attr);
void _setcursortype(int shape);  // 0 hidden, 1 solid, 2 normal

void delay(unsigned milliseconds);
void sleep(unsigned seconds);
long time_seconds();  // seconds since program start on the machine's clock

void sound(unsigned hz);
void nosound();

int bioskey(int cmd);  // 0: wait for and remove a key word; 1: peek (0 if none); 2: shift state

[[noreturn]] void exit(int code);

}  // namespace pc
