// What the painters share to talk to the terminal: its terminfo strings
// (as curses loaded them), filled in with parameters, and one way to send
// bytes to it.
#pragma once
#include <string>

namespace pc::terminal {

// A string capability without its padding ("$<5>": delays for terminals of
// old that today's do not need), or "" when the terminal has none.
std::string capability(const char* name);

// cap with its parameters filled in by terminfo's formatting, each time it
// is asked; "" when cap is. What is sent again and again is kept filled in by
// a ParameterTable (parameter_table.h).
std::string with_parameters(const std::string& cap, int a, int b = 0);

// UTF-8 of one code point.
std::string utf8(char32_t cp);

// Writes every byte to standard output, waiting while the terminal is
// busy; gives up on a terminal that takes nothing for a second or is gone
// (the input side notices that and ends the program), and once a stop
// signal has come (the program is ending: see TerminalSignals::abandon_output
// for a terminal that no longer reads).
void write_all(const std::string& bytes);

}  // namespace pc::terminal
