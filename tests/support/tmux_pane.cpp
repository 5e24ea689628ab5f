/*
 * Drives a private tmux server by running the tmux client through run_command, naming the object's
 * own socket each time. The constructor stores any reason for failing in failure_ instead of
 * throwing, and the destructor uses socket_ to tell whether there is something to clean up.
 */
#include "tests/support/tmux_pane.h"

#include <cstdlib>
#include <unistd.h>

#include "tests/support/run_command.h"

namespace test {

std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so the quoting closes, adds \' and
    // reopens: it's becomes 'it'\''s'.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TmuxPane::TmuxPane(const std::vector<std::string>& argv, int columns, int rows, const std::filesystem::path& directory,
                   const std::vector<std::string>& settings) {
    // "command" is built into the shell, hence sh. Returning here leaves socket_ empty.
    if (run_command({"sh", "-c", "command -v tmux"}).exit_code != 0) {
        failure_ = "tmux is needed (scripts/install-deps.sh --tests)";
        return;
    }
    char dir_template[] = "/tmp/fifteen-tmux.XXXXXX";
    if (mkdtemp(dir_template) == nullptr) {
        failure_ = "no temporary directory for the tmux socket";
        return;
    }
    socket_dir_ = dir_template;
    socket_ = (socket_dir_ / "socket").string();
    // The settings must come before argv, because env takes leading NAME=value words as variables
    // and the next word as the program. With exec, the shell is replaced and does not linger as a
    // parent.
    std::string command = "cd " + shell_quoted(directory.string()) + " && exec env";
    for (const std::string& s : settings) command += " " + shell_quoted(s);
    for (const std::string& w : argv) command += " " + shell_quoted(w);
    const CommandResult started = run_command({"tmux", "-S", socket_, "-f", "/dev/null", "new-session", "-d", "-x",
                                               std::to_string(columns), "-y", std::to_string(rows), command});
    // socket_ is already set, so the destructor removes the directory after a failed start too.
    if (started.exit_code != 0) failure_ = "tmux new-session failed: " + started.out + started.err;
}

TmuxPane::~TmuxPane() {
    if (socket_.empty()) return;
    run_command({"tmux", "-S", socket_, "kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(socket_dir_, ignored);
}

std::string TmuxPane::tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"tmux", "-S", socket_};
    argv.insert(argv.end(), args.begin(), args.end());
    const CommandResult r = run_command(argv);
    return r.out + r.err;
}

void TmuxPane::send_keys(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) tmux({"send-keys", key});
}

void TmuxPane::resize(int columns, int rows) const {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxPane::capture_styled() const {
    // Calls run_command directly because tmux() would mix error output into the captured text.
    std::vector<std::string> argv = {"tmux", "-S", socket_, "capture-pane", "-p", "-e", "-N"};
    return run_command(argv).out;
}

}  // namespace test
