// The text-screen toolkit: every toolkit operation and the toolkit's globals.
// Positions are (row, column), 0-based, row first; then the content; then
// background colour, foreground colour, blink.
#pragma once
#include <cstdint>

// Screen and keyboard primitives.
int write2vdu(int row, int col, char ch, int bg_color, int fg_color, int blink);
void print2vdu(int row, int col, const char* string, int bg_color, int fg_color, int blink);
void hskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink);
void vskin(int row, int column, char symb, int no, int bg_color, int fg_color, int blink);
void fillcolor(int top_row, int left_column, int bottom_row, int right_column, char symb,
               int bg_color, int fg_color, int blink);
void draw_box(int trow, int tcolumn, int brow, int bcolumn, char symb, int bg_color,
              int fg_color, int blink);
int group_box(int row, int column, int end_row, int end_column, char horiz, char vert,
              int bgcolor, int fgcolor, int blink);
void cls();
void setdefaultmode();
int gotorc(int r, int c);
int get_cur_pos(int* row, int* column);
int getkey0();
int getkey(int* responce_asciicode, int* responce_scancode, int* modifier_status);
void caps_on();
void caps_off();

// The attribute byte for a cell: (bg*16 + fg) mod 256, bit 7 set when blink.
std::uint8_t make_attr(int bg_color, int fg_color, int blink);

// Message box: a framed notice with "Press Any Key... " and a beep; returns
// the character of the key that dismissed it (0 for a key without one).
int messagebox(int row, int column, const char* message, const char* heading, int symb,
               int borderclr, int bg_color, int fg_color, int blink);

// Splash bar and credits screen.
void myprogressbar(int row, int column, int length, int bg_color, int fg_color, int blink,
                   int speed);
int about(int mode, int dilay, int bg_color, int fg_color, int blink);
extern char strabout[10][80];
#include "tools/menus.h"
#include "tools/file_utils.h"
#include "tools/password.h"
#include "tools/effects.h"
