// A terminal pane's cells as text, read from what `tmux capture-pane -p -e`
// prints (characters with the SGR sequences of their colours and
// attributes), in a form fit for golden files and for a diff that shows
// which cells changed: four blocks of one line per row and one character
// per cell, each after its heading line:
//
//   text          the characters
//   foreground    the colour: 0-7 and 8-f for the 16 terminal colours
//   background    (bright ones 8-f), '.' the terminal's default, '*' others
//   attributes    '.' none, else one digit 1-9a-v of the bits: 1 bold,
//                 2 dim, 4 underline, 8 blink, 16 reverse
//
// A cell the capture does not reach is a blank in the default colours.
#pragma once
#include <string>

namespace test {

std::string pane_screen(const std::string& styled_capture, int columns, int rows);

}  // namespace test
