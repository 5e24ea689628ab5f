// A program in a tmux pane of a given size, on a tmux server of the test's
// own (its socket in a temporary directory, no configuration file), for
// tests that look at the screen as a player sees it. The server is killed
// with the object.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class TmuxPane {
public:
    // Starts argv (words, passed to the pane's shell quoted) in `directory`
    // with settings (NAME=value) in its environment.
    TmuxPane(const std::vector<std::string>& argv, int columns, int rows, const std::filesystem::path& directory,
             const std::vector<std::string>& settings = {});
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Whether the server and its pane started ("" when they did; else why not).
    const std::string& failure() const { return failure_; }

    // Keys by tmux's names ("Space", "F1", "q"), each sent as one key.
    void send_keys(const std::vector<std::string>& keys) const;
    void resize(int columns, int rows) const;
    // The pane as `capture-pane -p -e -N` gives it: text with the SGR
    // sequences of its colours and attributes, trailing blanks kept.
    std::string capture_styled() const;
    // Any tmux command on this server; its output and error output.
    std::string tmux(const std::vector<std::string>& args) const;

private:
    std::filesystem::path socket_dir_;
    std::string socket_;
    std::string failure_;
};

// A word quoted for the POSIX shell.
std::string shell_quoted(const std::string& word);

}  // namespace test
