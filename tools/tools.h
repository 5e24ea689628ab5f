/// \file
/// The text-screen toolkit: every toolkit operation and the toolkit's globals.
/// Positions are (row, column), 0-based, row first; then the content; then
/// background colour, foreground colour, blink.
#pragma once
#include <cstdint>

/// The 16 PC text colours, by the numbers the bg_color and fg_color
/// arguments take. A background of 8 to 15 also sets the attribute's blink
/// bit (see make_attr).
enum TextColour {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};

/// Writes one cell: character ch at (row, col) in the attribute
/// make_attr(bg_color, fg_color, blink), straight into the screen memory (no
/// bounds check: a column of 80 or more lands in a following row). The
/// text cursor does not move. Returns 0.
int write2vdu(int row, int col, char ch, int bg_color, int fg_color, int blink);
/// Writes string from column col + 1 on, not from col: the first character
/// lands at (row, col + 1). After column 78 the text goes on in column 0 of
/// the next row (column 79 is never written); a start column of 80 or more
/// writes nothing. The text cursor does not move.
void print2vdu(int row, int col, const char* string, int bg_color, int fg_color, int blink);
/// no copies of symb rightwards from (row, column); none when no <= 0.
void hskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink);
/// no copies of symb downwards from (row, column); none when no <= 0.
void vskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink);
/// Fills rows top_row to bottom_row (inclusive) and columns left_column to
/// right_column - 1 (the right bound exclusive) with symb.
void fillcolor(int top_row, int left_column, int bottom_row, int right_column, char symb,
               int bg_color, int fg_color, int blink);
/// Paints the border of rows trow to brow and columns tcolumn to bcolumn
/// (both bounds inclusive) with symb; the inside is left as it was.
void draw_box(int trow, int tcolumn, int brow, int bcolumn, char symb, int bg_color,
              int fg_color, int blink);
/// Prints the box's geometry at the text cursor ("R:%d,C:%d,ER: %d,EC:%d,
/// hlen:%d,vlen:%d" after two line ends), then outlines (row, column) to
/// (end_row, end_column) with horiz along the top and bottom and vert down
/// the sides. Returns 0.
int group_box(int row, int column, int end_row, int end_column, char horiz, char vert,
              int bgcolor, int fgcolor, int blink);
/// Blanks every cell in attribute 7 (light grey on black); the text cursor
/// stays where it was.
void cls();
/// The known screen: the console window the whole screen, every cell blank
/// in attribute 7, the normal cursor at the top-left cell.
void setdefaultmode();
/// Moves the text cursor to row r, column c. Returns 0.
int gotorc(int r, int c);
/// Reads the text cursor's row and column (0 to 255 each). Returns 0.
int get_cur_pos(int* row, int* column);
/// Waits for the next key and returns its BIOS scan code (0 to 255): Esc 1,
/// F1 to F5 59 to 63, Up 72, Left 75, Right 77, Down 80 (keypad digits give
/// the arrows' codes whatever Num Lock says). The character is dropped.
int getkey0();
/// Waits for the next key and reports its parts.
/// - *responce_asciicode: for a letter or a digit, the whole key word, scan
///   code * 256 + character, not the character alone: 'g' gives 8807
///   (2267h), 'a' 7777 (1E61h). For any other key (Esc, Enter, arrows,
///   function keys, punctuation) it is left as it was: Esc leaves a 0 as 0.
/// - *responce_scancode: the scan code as a signed value (Esc 1, 'g' 34;
///   128 or more comes out negative).
/// - *modifier_status: the shift state (bit 0 right Shift, 1 left Shift,
///   2 Ctrl, 3 Alt, 4 Scroll Lock, 5 Num Lock, 6 Caps Lock, 7 Insert).
/// Returns 0.
int getkey(int* responce_asciicode, int* responce_scancode, int* modifier_status);
/// Switches the keyboard's Caps Lock state on.
void caps_on();
/// Switches the keyboard's Caps Lock state off.
void caps_off();

/// The attribute byte for a cell: (bg*16 + fg) mod 256, bit 7 set when blink.
std::uint8_t make_attr(int bg_color, int fg_color, int blink);

/// Message box: a framed notice with "Press Any Key... " and a beep; returns
/// the character of the key that dismissed it (0 for a key without one).
int messagebox(int row, int column, const char* message, const char* heading, int symb,
               int borderclr, int bg_color, int fg_color, int blink);

/// Splash bar: length blank cells from (row, column) in bg_color and
/// fg_color, filled one cell every speed milliseconds from the left in the
/// two colours swapped.
void myprogressbar(int row, int column, int length, int bg_color, int fg_color, int blink,
                   int speed);
/// Credits screen: asks for the access phrase at the top-left cell; when it
/// is typed exactly, animates the lines of strabout in mode 0 (every
/// position once), 1 (sliding along the top), 2 (falling down the middle)
/// or 3 (three lines rising with tones), one step every dilay milliseconds,
/// until a key (left waiting for the next read). Returns 0.
int about(int mode, int dilay, int bg_color, int fg_color, int blink);
/// The credits' lines (rows 0 to 2 are shown; the rest are empty).
extern char strabout[10][80];
#include "tools/menus.h"
#include "tools/file_utils.h"
#include "tools/password.h"
#include "tools/effects.h"
