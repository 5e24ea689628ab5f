// The emulated PC on the terminal it was started from (ncursesw).
//
// Use, in the executable's main:
//     std::setlocale(LC_ALL, "");                 // first: UTF-8 glyphs need it
//     auto terminal = pc::make_terminal_backend();  // may throw std::runtime_error
//     pc::set_backend(terminal.get());
//     try { run the program } catch (const pc::ProgramExit& e) { code = e.code; }
//     terminal.reset();                             // the terminal is handed back here
//     return code;
// Only one terminal backend may exist at a time. Its wait() throws
// pc::ProgramExit when the program is to end from outside: 128 + signal number
// for SIGINT, SIGTERM, SIGHUP, 130 for Ctrl+C typed at the keyboard, and 1
// when the terminal has gone away.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace pc {

// Takes over standard input and output, which must be a terminal; throws
// std::runtime_error (with a message for the user) when they are not or the
// terminal type is unknown.
std::unique_ptr<Backend> make_terminal_backend();

}  // namespace pc
