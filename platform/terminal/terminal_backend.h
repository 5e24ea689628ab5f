// The emulated PC on the terminal it was started from (ncursesw).
//
// Use, in the executable's main:
//     std::setlocale(LC_ALL, "");    // first: the glyphs need the UTF-8 locale
//     std::unique_ptr<pc::Backend> terminal;
//     try { terminal = pc::make_terminal_backend(); }
//     catch (const std::exception& e) { print "fifteen: " + e.what(); return 1; }
//     pc::set_backend(terminal.get());
//     try { run the program } catch (const pc::ProgramExit& e) { code = e.code; }
//     terminal.reset();               // the terminal is handed back here
//     return code;
// Only one terminal backend may exist at a time.
//
// Keys are raw: Ctrl+Z, Ctrl+S, Ctrl+\ reach the program as key words. Ctrl+C
// ends the program as SIGINT does. Alt with a key (Esc and the key, as
// terminals send it) is one key, the PC's Alt key word; a lone Esc is Esc
// once 25 ms (or the user's ESCDELAY) have passed with nothing after it.
// Characters code page 437 cannot hold are not typed at all. Keys typed while the terminal is smaller
// than 80 x 25 (and a notice says so) are dropped. wait() ends the program
// through the sink's closed() (pc::ProgramExit) when it is to end from
// outside: 128 + signal number
// for SIGINT, SIGTERM and SIGHUP, 130 for Ctrl+C, and 1 when the terminal has
// gone away (end of input, a hang-up while SIGHUP is ignored).
#pragma once
#include <memory>

#include "platform/backend.h"

namespace pc {

// Takes over standard input and output, which must be a terminal; throws
// std::runtime_error (with a message for the user) when they are not or the
// terminal type is unknown.
std::unique_ptr<Backend> make_terminal_backend();

}  // namespace pc
