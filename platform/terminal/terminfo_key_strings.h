// The key strings of the terminal curses has set up, read capability by
// capability from its terminfo entry: each string curses binds to a key,
// with the name curses gives that key ("KEY_UP", "KEY_F(13)", "kUP5").
#pragma once
#include "platform/terminal/key_strings.h"

namespace pc::terminal {

// Needs the keys loaded (keypad(stdscr, TRUE)): curses says which key each
// string is bound to. The mouse's string is left out: its reports are
// decoded on their own.
KeyStrings terminfo_key_strings();

}  // namespace pc::terminal
