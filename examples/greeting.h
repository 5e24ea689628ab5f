// What the example program shows on the emulated PC's text screen: a menu
// bar on a blue screen, driven by the keyboard and the mouse. The "Hello"
// menu tries a password prompt (the password is the caller's; with none, a
// box says how to set one) and shows the mouse's state; "Help" tells what
// the program is; Quit, or Esc with no menu open, ends it. Returns the
// character of the key that dismissed the last message box (0 if none did).
#pragma once

int greeting(const char* password);
