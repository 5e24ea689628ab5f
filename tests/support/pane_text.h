// Reading a tmux pane's words as a player does: its styled capture without
// the SGR sequences, with each character's foreground colour, and a wait
// until a text shows.
#pragma once
#include <string>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace test {

// A styled capture's characters without the SGR sequences, and the
// foreground colour of each byte (0-15 as SGR 30-37 and 90-97 set it; -1
// for the default).
struct ColouredText {
    std::string text;
    std::vector<int> fg;
};
ColouredText read_colours(const std::string& styled);

// The foreground colour of the first character of `text` in a styled
// capture, SGR sequences between its characters or not; -1 when it is not
// there or in the default colour.
int colour_of(const std::string& styled, const std::string& text);

// Polls the pane every 20 ms, for at most timeout_ms, until its words hold
// `text`; the styled capture that held it, or "" when none did.
std::string wait_for_text(const TmuxPane& pane, const std::string& text, int timeout_ms = 8000);

}  // namespace test
