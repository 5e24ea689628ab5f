#include "tests/support/tmux_pane.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace test {

TmuxPane::TmuxPane(const std::string& command, int cols, int rows) {
    static std::atomic<int> count{0};
    socket_ = "fifteen-test-" + std::to_string(getpid()) + "-" + std::to_string(count++);
    EXPECT_EQ(std::system("command -v tmux >/dev/null"), 0) << "tmux is needed (scripts/install-deps.sh --tests)";
    // The command line goes to tmux as one shell word.
    std::string quoted = "'";
    for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    tmux("-f /dev/null new-session -d -s pane -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " + quoted);
}

TmuxPane::~TmuxPane() { tmux("kill-server"); }

std::string TmuxPane::tmux(const std::string& args) const {
    const std::string command = "tmux -L " + socket_ + " " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

std::string TmuxPane::capture(bool colours) const { return tmux(colours ? "capture-pane -p -e -t pane" : "capture-pane -p -t pane"); }

std::string TmuxPane::wait_for(const std::string& text, bool colours, int timeout_ms) const {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        std::string shown = capture(colours);
        if ((colours ? read_colours(shown).text : shown).find(text) != std::string::npos) return shown;
        poll(nullptr, 0, 20);
    }
    return "";
}

void TmuxPane::send_keys(const std::string& keys) const { tmux("send-keys -t pane " + keys); }

ColouredText read_colours(const std::string& coloured) {
    ColouredText out;
    int fg = -1;
    for (std::size_t i = 0; i < coloured.size();) {
        if (coloured.compare(i, 2, "\x1b[") == 0) {
            const std::size_t m = coloured.find_first_of("m", i + 2);
            if (m == std::string::npos) break;
            const std::string params = coloured.substr(i + 2, m - i - 2);
            std::size_t start = 0;
            for (;;) {
                const std::size_t semi = params.find(';', start);
                const std::string p = params.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
                const int v = p.empty() ? 0 : std::atoi(p.c_str());
                if (v >= 30 && v <= 37) fg = v - 30;
                else if (v >= 90 && v <= 97) fg = v - 90 + 8;
                else if (v == 39 || v == 0) fg = -1;
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
            i = m + 1;
            continue;
        }
        out.text += coloured[i];
        out.fg.push_back(fg);
        ++i;
    }
    return out;
}

int colour_before(const std::string& coloured, const std::string& text) {
    const ColouredText read = read_colours(coloured);
    const std::size_t at = read.text.find(text);
    return at == std::string::npos ? -1 : read.fg[at];
}

}  // namespace test
