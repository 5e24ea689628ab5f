// The graphics screen on the terminal backend, in a pseudo-terminal: half
// blocks with their notice, sixel pictures for a terminal that says it
// shows them, none inside tmux, and the text screen back when it closes.
// The test is the terminal: it answers the device attributes query as the
// case asks.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/terminal/terminal_backend.h"

namespace {

long long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// The program: text, then a picture of blue on the left and red on the
// right until a key, then the text screen again until a key.
[[noreturn]] void run_program() {
    try {
        std::setlocale(LC_ALL, "");  // as every executable starts: UTF-8 glyphs
        auto terminal = pc::make_terminal_backend();
        pc::set_backend(terminal.get());
        pc::reset_machine();
        pc::printf("TEXT BEFORE");
        pc::delay(1);  // shown
        pc::initgraph(nullptr, nullptr, "");
        pc::setfillstyle(pc::SOLID_FILL, 1);
        pc::bar(0, 0, 319, 479);
        pc::setfillstyle(pc::SOLID_FILL, 4);
        pc::bar(320, 0, 639, 479);
        pc::getch();
        pc::closegraph();
        pc::getch();
        pc::set_backend(nullptr);
    } catch (...) {
        _exit(3);
    }
    _exit(0);
}

class Terminal {
public:
    // env: NAME=value for the program (value null: unset).
    explicit Terminal(std::initializer_list<std::pair<const char*, const char*>> env) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("TMUX");
            unsetenv("FIFTEEN_SIXEL");
            for (const auto& [name, value] : env) {
                if (value) setenv(name, value, 1);
                else unsetenv(name);
            }
            run_program();
        }
    }
    ~Terminal() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool started() const { return pid_ > 0; }

    // Reads until text has come after `from`, answering a device attributes
    // query with `answer` (none when null); false after five seconds.
    bool wait_for(const std::string& text, std::size_t from = 0) {
        const long long end = now_ms() + 5000;
        while (output_.find(text, from) == std::string::npos) {
            if (now_ms() >= end) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(end - now_ms())) <= 0) continue;
            char buf[65536];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return false;
            output_.append(buf, static_cast<std::size_t>(n));
            const std::size_t q = output_.find("\x1b[c", answered_);
            if (q != std::string::npos) {
                answered_ = q + 3;
                ++queries_;
                if (answer) send(answer);
            }
        }
        return true;
    }
    void send(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE() << "write";
    }
    int wait_exit() {
        int status = 0;
        const long long end = now_ms() + 5000;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (now_ms() >= end) return -1;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buf[4096];
                if (read(master_, buf, sizeof buf) <= 0) continue;
            }
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& output() const { return output_; }
    int queries() const { return queries_; }

    const char* answer = nullptr;

private:
    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    std::string output_;
    std::size_t answered_ = 0;
    int queries_ = 0;
};

constexpr const char* kNotice = "The full picture needs --window or a sixel terminal.";
constexpr const char* kHalfBlock = "\xE2\x96\x80";  // U+2580 in UTF-8
// xterm-256color's colours: PC blue (1) is ANSI 4, PC red (4) is ANSI 1.
constexpr const char* kBlueOnBlue = "\x1b[34m\x1b[44m";
constexpr const char* kRedOnRed = "\x1b[31m\x1b[41m";

TEST(GraphicsInATerminalTest, HalfBlocksWithTheNoticeThenTheTextScreenAgain) {
    Terminal t({});
    ASSERT_TRUE(t.started());
    t.answer = "\x1b[?1;2c";  // a VT100 with advanced video: no sixel
    ASSERT_TRUE(t.wait_for("TEXT BEFORE"));
    ASSERT_TRUE(t.wait_for(kNotice)) << "no half-block view";
    const std::size_t picture = t.output().find(kNotice);
    ASSERT_TRUE(t.wait_for(std::string(kRedOnRed) + kHalfBlock, picture));
    EXPECT_NE(t.output().find(std::string(kBlueOnBlue) + kHalfBlock), std::string::npos);
    EXPECT_EQ(t.queries(), 1);
    EXPECT_EQ(t.output().find("\x1bP"), std::string::npos) << "no sixel for this terminal";
    // Closing the graphics screen shows the text screen whole again.
    const std::size_t before_key = t.output().size();
    t.send("x");
    ASSERT_TRUE(t.wait_for("TEXT BEFORE", before_key)) << "the text screen is repainted";
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(GraphicsInATerminalTest, ASixelTerminalGetsOnePicture) {
    Terminal t({});
    ASSERT_TRUE(t.started());
    t.answer = "\x1b[?62;4;6c";  // a VT340-like terminal: sixel graphics
    ASSERT_TRUE(t.wait_for("TEXT BEFORE"));
    ASSERT_TRUE(t.wait_for("\x1b\\")) << "no sixel picture";
    const std::size_t start = t.output().find("\x1b[?80h\x1bP");
    ASSERT_NE(start, std::string::npos) << "a picture in sixel display mode";
    const std::size_t end = t.output().find("\x1b\\", start);
    ASSERT_NE(end, std::string::npos);
    const std::string sixel = t.output().substr(start, end - start);
    EXPECT_NE(sixel.find("\"1;1;640;480"), std::string::npos) << "the whole screen";
    EXPECT_NE(sixel.find("#1;2;0;0;67"), std::string::npos) << "PC blue";
    EXPECT_NE(sixel.find("#4;2;67;0;0"), std::string::npos) << "PC red";
    EXPECT_EQ(t.output().find(kNotice), std::string::npos);
    const std::size_t before_key = t.output().size();
    t.send("x");
    ASSERT_TRUE(t.wait_for("TEXT BEFORE", before_key));
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(GraphicsInATerminalTest, AKeyTypedWhileTheTerminalAnswersIsKept) {
    Terminal t({});
    ASSERT_TRUE(t.started());
    t.answer = "k\x1b[?1;2c";  // a key, then the answer
    ASSERT_TRUE(t.wait_for("TEXT BEFORE"));
    const std::size_t first = t.output().find("TEXT BEFORE") + 1;
    // The key is read before the picture goes out: the graphics screen
    // closes and the text screen is painted again, with no key sent here.
    ASSERT_TRUE(t.wait_for("TEXT BEFORE", first)) << "the typed key was lost";
    EXPECT_EQ(t.queries(), 1);
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(GraphicsInATerminalTest, InsideTmuxNoQueryAndHalfBlocks) {
    Terminal t({{"TMUX", "/tmp/tmux-0/default,1,0"}});
    ASSERT_TRUE(t.started());
    t.answer = "\x1b[?62;4;6c";
    ASSERT_TRUE(t.wait_for(kNotice));
    EXPECT_EQ(t.queries(), 0);
    t.send("xy");
    EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
