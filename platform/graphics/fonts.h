// The fonts of the graphics screen, read from Debian's data packages the
// first time they are needed: font 0 an 8 x 8 bitmap font of console-data,
// fonts 1.. stroked Hershey fonts of hershey-fonts-data, and the 8 x 16
// console font that console text uses on the graphics screen.
#pragma once
#include <string>

#include "platform/graphics/hershey_font.h"
#include "platform/graphics/psf_font.h"

namespace pc {

// A stroked font with how it is placed and scaled: a Hershey unit is
// charsize * scale_num / scale_den pixels; `top` (the capitals' top) sits on
// the y given to outtextxy, and text height runs from `top` to `bottom`
// (the descenders' foot).
struct StrokedFont {
    HersheyFont font;
    int top = -12, bottom = 16;
    int scale_num = 1, scale_den = 5;
};

// Where the stroked fonts are read from: $FIFTEEN_HERSHEY_DIR as it is the
// first time this is asked (a later change is not seen), or Debian's
// /usr/share/hershey-fonts.
std::string hershey_directory();

// The stroked font with this number (1..kFontCount-1), or null when its file
// cannot be read. Each file is read once.
const StrokedFont* stroked_font(int font);

// The 8 x 8 bitmap font (font 0) and the 8 x 16 console font; null when
// their files cannot be read.
const BitmapFont* bitmap_font_8x8();
const BitmapFont* console_font_8x16();

}  // namespace pc
