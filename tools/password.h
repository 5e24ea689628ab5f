/// \file
/// Password prompts: one on the text screen, one on the graphics screen with
/// its loading bar. The password is always the caller's. Neither prompt ever
/// shows a typed character: only a star for each one kept.
#pragma once

/// Reads a password at text cell (row, column) after "Enter Password:", a
/// star per character, Backspace erasing the last one, until Enter or 127
/// characters. Returns 1 when the typed text equals truepw exactly, else 0.
int get_pw(int row, int column, const char* truepw);

/// The graphics screen's prompt (the caller has opened the graphics screen):
/// heading, underline, closing curtains with rising tones, at most six
/// characters, the verdict, and the loading bar when it is right. Returns 0
/// when the typed text equals correctpassword exactly, 1 when it does not.
int get_password(const char* heading, const char* correctpassword);

/// A bar of 20 segments filling from x = 160 to 417 with a counter 5..100;
/// segments 2, 4, ... in color, the others in dark grey (the first black);
/// speed milliseconds after each of its 201 steps, then half a second.
void loading(int color, int speed);
