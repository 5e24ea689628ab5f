// The graphics library: the 640 x 480 16-colour screen and its drawing
// calls, with the names a toolkit user knows from the PC's graphics library.
// Coordinates are pixels from the top-left corner, edges included; every
// call clips at the screen's edges, so nothing is ever written outside the
// pixel buffer. Drawing before the screen is open changes nothing.
// Colour numbers are taken modulo 16 (the low four bits, as the adapter's
// four colour planes take them): 16 is black again, -1 is white.
#pragma once
#include <cstdint>

#include "platform/graphics/graphics_state.h"

namespace pc {

// Drivers and modes: one adapter and one mode exist, 640 x 480 x 16.
constexpr int DETECT = 0;
constexpr int VGA = 9;
constexpr int VGAHI = 2;

// What graphresult() reports.
enum GraphResult {
    grOk = 0,
    grNoInitGraph = -1,
    grFontNotFound = -8,
    grError = -11,
    grInvalidFontNum = -14,
};

enum FillStyle {
    EMPTY_FILL = 0,       // background colour only
    SOLID_FILL = 1,
    LINE_FILL = 2,        // horizontal lines
    LTSLASH_FILL = 3,     // thin slashes
    SLASH_FILL = 4,       // thick slashes
    BKSLASH_FILL = 5,     // thick backslashes
    LTBKSLASH_FILL = 6,   // thin backslashes
    HATCH_FILL = 7,       // a square grid
    XHATCH_FILL = 8,      // a diagonal grid
    INTERLEAVE_FILL = 9,  // interleaved pairs
    WIDE_DOT_FILL = 10,
    CLOSE_DOT_FILL = 11,
    USER_FILL = 12,       // the pattern given to setfillpattern
};

enum Font {
    DEFAULT_FONT = 0,     // 8 x 8 bitmap
    TRIPLEX_FONT = 1,     // stroked triplex roman
    SMALL_FONT = 2,       // stroked simplex roman, small
    SANS_SERIF_FONT = 3,  // stroked simplex sans serif
    GOTHIC_FONT = 4,      // stroked gothic
};
constexpr int kFontCount = 5;

constexpr int HORIZ_DIR = 0;
constexpr int VERT_DIR = 1;

// Opening and closing. initgraph turns the graphics screen on, black, with
// every setting at its start value; graphdriver and graphmode (either may
// be null) receive VGA and VGAHI. The path names where the old library kept
// its drivers and is not needed. closegraph gives the text screen back
// exactly as it was when the graphics screen opened.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();
bool graphics_open();
// The last error of a graphics call, and back to grOk.
int graphresult();

int getmaxx();  // 639
int getmaxy();  // 479
int getmaxcolor();  // 15

// Colours.
void setcolor(int color);
int getcolor();
void setbkcolor(int color);
int getbkcolor();

// The whole screen in the background colour; the current position to (0, 0).
void cleardevice();

// Pixels.
void putpixel(int x, int y, int color);
int getpixel(int x, int y);  // 0 outside the screen

// Lines in the current colour.
void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();
void rectangle(int left, int top, int right, int bottom);

// Fills: the pattern's set bits in the fill colour, its clear bits in the
// background colour, so a bar decides every pixel it covers. Patterns are
// tied to screen coordinates (pixel (x, y) takes bit x mod 8 of row y mod 8),
// so overlapping bars of one pattern line up.
void setfillstyle(int pattern, int color);
void setfillpattern(const char* upattern, int color);  // 8 bytes, then USER_FILL
FillSettings getfillsettings();
void getfillpattern(char* upattern);  // the user pattern's 8 bytes
void bar(int left, int top, int right, int bottom);

// Text. outtextxy puts the text's top-left corner at (x, y) and leaves the
// current position alone; outtext draws at the current position and moves
// it past the text (horizontal text only).
void settextstyle(int font, int direction, int charsize);
TextSettings gettextsettings();
void outtextxy(int x, int y, const char* text);
void outtext(const char* text);
int textwidth(const char* text);
int textheight(const char* text);

}  // namespace pc
