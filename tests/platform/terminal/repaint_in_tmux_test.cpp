// The painter's erasing checked cell by cell on a real terminal: the game
// runs in two tmux panes side by side, one told its terminal erases in
// colour (xterm-256color: bce, el, ech) and one told it has no erase at all
// (the same description without them, so every blank is written). Whatever
// the game shows, a full repaint after a resize, a move, both panes must
// show the same cells: the same glyph on the same background everywhere,
// and on every cell with a visible glyph its colour and attributes too (a
// blank shows no foreground, and an erased cell has none).
//
// Each pane is looked at through a tmux client attached to it from inside
// a second tmux server, whose terminal has no colour erase: the client then
// draws every cell of the pane, erased ones as coloured blanks, and the
// second server's capture holds them all (a capture of the pane itself
// leaves out erased cells at the end of a line, whatever their colour).
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// One cell of a pane as the player sees it.
struct Seen {
    std::string glyph;  // UTF-8
    std::string ink;    // foreground and attributes, "" on a blank
    std::string paper;  // background
    bool operator==(const Seen&) const = default;
};

// tmux's capture with escapes (-e) read back into cells: SGR sequences set
// the colours of the characters that follow, each line is a row.
std::vector<std::vector<Seen>> seen_cells(const std::string& capture) {
    std::vector<std::vector<Seen>> rows(1);
    std::string fg = "39", bg = "49", attrs;
    for (std::size_t i = 0; i < capture.size();) {
        const unsigned char c = static_cast<unsigned char>(capture[i]);
        if (c == '\033' && i + 1 < capture.size() && capture[i + 1] == '[') {
            const std::size_t end = capture.find('m', i);
            std::string params = capture.substr(i + 2, end - i - 2);
            i = end + 1;
            std::size_t at = 0;
            while (at <= params.size()) {
                std::size_t semi = params.find(';', at);
                if (semi == std::string::npos) semi = params.size();
                std::string p = params.substr(at, semi - at);
                if (p.empty() || p == "0") fg = "39", bg = "49", attrs.clear();
                else if (p == "38" || p == "48") {  // 38;5;n and 48;5;n: a colour of three numbers
                    const std::size_t n1 = params.find(';', semi + 1), n2 = params.find(';', n1 + 1);
                    const std::string whole = params.substr(at, (n2 == std::string::npos ? params.size() : n2) - at);
                    (p == "38" ? fg : bg) = whole;
                    semi = n2 == std::string::npos ? params.size() : n2;
                } else if ((p.size() == 2 && (p[0] == '3' || p[0] == '9')) || p == "39") fg = p;
                else if ((p.size() == 2 && p[0] == '4') || (p.size() == 3 && p.rfind("10", 0) == 0) || p == "49") bg = p;
                else attrs += p + ",";
                at = semi + 1;
            }
            continue;
        }
        if (c == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string glyph = capture.substr(i, len);
        i += len;
        const bool blank = glyph == " ";
        rows.back().push_back({glyph, blank ? "" : fg + "/" + attrs, bg});
    }
    return rows;
}

class TwoPanes {
public:
    explicit TwoPanes(const std::string& terminfo_dir)
        : socket_("fifteen-repaint-test-" + std::to_string(getpid())), viewer_(socket_ + "-view") {
        tmux("-f /dev/null new-session -d -s erase -x 80 -y 25 'env TERM=xterm-256color " FIFTEEN_BINARY "'");
        tmux("set -g status off");
        tmux("new-session -d -s plain -x 80 -y 25 'env TERM=fifteen-noerase TERMINFO=" + terminfo_dir +
             " " FIFTEEN_BINARY "'");
        for (const std::string session : {"erase", "plain"}) {
            view("-f /dev/null new-session -d -s " + session + " -x 80 -y 25 'env -u TMUX TERM=tmux-256color tmux -L " +
                 socket_ + " attach -t " + session + "'");
            view("set -g status off");
        }
    }
    ~TwoPanes() {
        view("kill-server");
        tmux("kill-server");
    }

    std::string tmux(const std::string& args) const { return run("tmux -L " + socket_ + " " + args); }
    std::string view(const std::string& args) const { return run("tmux -L " + viewer_ + " " + args); }
    // Every cell with its colours, as the client attached to the pane shows it.
    std::string cells(const char* session) const { return view(std::string("capture-pane -p -e -N -t ") + session); }
    void keys(const std::string& keys) const {
        tmux("send-keys -t erase " + keys);
        tmux("send-keys -t plain " + keys);
    }
    void resize(int columns, int rows) const {
        const std::string size = " -x " + std::to_string(columns) + " -y " + std::to_string(rows);
        for (const char* session : {"erase", "plain"}) {
            view(std::string("resize-window -t ") + session + size);
            tmux(std::string("resize-window -t ") + session + size);
        }
    }

    // Both panes show text (and not `gone`), polling for at most 5 s.
    bool both_show(const std::string& text, const std::string& gone = "") const {
        for (int tries = 0; tries < 250; ++tries) {
            const std::string a = cells("erase"), b = cells("plain");
            const auto has = [&](const std::string& s) {
                return s.find(text) != std::string::npos && (gone.empty() || s.find(gone) == std::string::npos);
            };
            if (has(a) && has(b)) return true;
            poll(nullptr, 0, 20);
        }
        return false;
    }

    // The two panes come to hold the same cells (within 5 s), none of them
    // `before` any more when it is given.
    bool converge(const std::string& before = "") const {
        for (int tries = 0; tries < 250; ++tries) {
            const std::string a = cells("erase");
            if (seen_cells(a) == seen_cells(cells("plain")) && (before.empty() || seen_cells(a) != seen_cells(before)))
                return true;
            poll(nullptr, 0, 20);
        }
        return false;
    }

private:
    std::string socket_;  // the server the games run in
    std::string viewer_;  // the server whose panes show them
};

TEST(RepaintInTmux, ErasedBlanksLookAsWrittenOnes) {
    ASSERT_EQ(system("command -v tmux >/dev/null && command -v tic >/dev/null && command -v infocmp >/dev/null"), 0)
        << "tmux, tic and infocmp are needed (scripts/install-deps.sh --tests)";
    test::TempDir dir;
    const std::string base = dir.path().string();
    const std::string terminfo = base + "/terminfo";
    const std::string described = run(
        "infocmp -1 -x xterm-256color | grep -vE '^[[:space:]]*(bce|ech=|el=|el1=|ed=)' | "
        "sed '0,/^xterm-256color|/s//fifteen-noerase|/' > " + base + "/noerase.src && mkdir -p " + terminfo +
        " && tic -x -o " + terminfo + " " + base + "/noerase.src && infocmp -1 -A " + terminfo +
        " fifteen-noerase");
    ASSERT_NE(described.find("fifteen-noerase"), std::string::npos) << described;
    ASSERT_EQ(described.find("ech="), std::string::npos) << described;
    ASSERT_EQ(described.find("bce"), std::string::npos) << described;

    const TwoPanes panes(terminfo);
    ASSERT_TRUE(panes.both_show("\033[44m")) << "no start screen\n" << panes.cells("erase");
    panes.keys("Space");
    ASSERT_TRUE(panes.both_show("CURRENT CONDITION")) << panes.cells("erase") << panes.cells("plain");
    EXPECT_TRUE(panes.converge()) << "the board differs:\n" << panes.cells("erase") << "\n" << panes.cells("plain");
    const std::string board = panes.cells("erase");

    // Too small: a notice; large enough again: the whole board repainted.
    panes.resize(60, 20);
    ASSERT_TRUE(panes.both_show("This game needs")) << panes.cells("erase");
    panes.resize(80, 25);
    ASSERT_TRUE(panes.both_show("CURRENT CONDITION", "This game needs")) << panes.cells("erase");
    EXPECT_TRUE(panes.converge()) << "the repaint differs:\n" << panes.cells("erase") << "\n" << panes.cells("plain");
    EXPECT_TRUE(seen_cells(panes.cells("erase")) == seen_cells(board))
        << "the full repaint is not the board the moves drew:\n" << panes.cells("erase") << "\n" << board;

    panes.keys("Down");  // tile 13 slides into the blank
    EXPECT_TRUE(panes.converge(board)) << "the move differs:\n" << panes.cells("erase") << "\n" << panes.cells("plain");
}

}  // namespace
