// Stroked text is painted from stamps: each glyph's pixels at its font,
// size and direction, made once by drawing its strokes, then stored where
// the glyph stands; and a text drawn again (in any font) from the stamp of
// the whole text (whole_text_stamp.h). The pixels are the strokes' own; the
// switch lets them be drawn stroke by stroke (and block by block in the
// bitmap font) instead, to check the one against the other.
#pragma once

namespace pc {

// On (the default): glyphs that fit on the screen whole, and whole texts, come from stamps.
void stroked_text_from_stamps(bool on);

}  // namespace pc
