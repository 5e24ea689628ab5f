// A program in a tmux pane of a server of the test's own (80 x 25 unless
// asked), read as the player sees it: the pane's text, with or without its
// colours (capture-pane -p [-e]).
#pragma once
#include <string>
#include <vector>

namespace test {

class TmuxPane {
public:
    // Starts `command` (a shell command line) in a new detached session;
    // fails the test with a clear message when tmux is missing.
    explicit TmuxPane(const std::string& command, int cols = 80, int rows = 25);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // The pane's text now; with colours: its SGR sequences as tmux writes them.
    std::string capture(bool colours = false) const;
    // Polls the pane (every 20 ms, at most timeout_ms) until it shows text
    // (colours or not); the capture that showed it, or "" when it never did.
    std::string wait_for(const std::string& text, bool colours = false, int timeout_ms = 8000) const;
    // tmux send-keys arguments, e.g. "guess Enter".
    void send_keys(const std::string& keys) const;
    // Runs a tmux command on this pane's server; its output.
    std::string tmux(const std::string& args) const;

private:
    std::string socket_;
};

// A coloured capture's characters without the SGR sequences, and the
// foreground colour of each byte (0-15 as SGR 30-37 and 90-97 set it; -1
// for the default).
struct ColouredText {
    std::string text;
    std::vector<int> fg;
};
ColouredText read_colours(const std::string& coloured);

// The foreground colour of the first character of `text` in a coloured
// capture, SGR sequences between its characters or not; -1 when it is not
// there or in the default colour.
int colour_before(const std::string& coloured, const std::string& text);

}  // namespace test
