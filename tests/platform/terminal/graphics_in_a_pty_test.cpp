// The graphics screen on the terminal backend, in a pseudo-terminal: the
// picture each kind of answer to the terminal queries calls for (symbol art,
// sixel, kitty, iTerm2), none asked inside tmux or when a setting decides,
// and the text screen back when it closes. The test is the terminal: it
// answers the device attributes query as the case asks.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/terminal/terminal_backend.h"
#include "tests/platform/terminal/pty_program.h"

namespace {

using test::now_ms;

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
    // pixels: the size in pixels the terminal says it has (0: it says none).
    explicit Terminal(std::initializer_list<std::pair<const char*, const char*>> env, int x_pixels = 0, int y_pixels = 0) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        ws.ws_xpixel = static_cast<unsigned short>(x_pixels);
        ws.ws_ypixel = static_cast<unsigned short>(y_pixels);
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            test::set_program_environment("xterm-256color");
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

constexpr const char* kQueries = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[>0q\x1b[c";
// xterm-256color's colours: PC blue (1) is ANSI 4, PC red (4) is ANSI 1.
// The picture's blue and red halves are blank cells in their background.
constexpr const char* kBlueCells = "\x1b[44m   ";
constexpr const char* kRedCells = "\x1b[41m   ";
constexpr const char* kSixelStart = "\x1b[?80h\x1bP";
constexpr const char* kKittyStart = "\x1b_Ga=T,f=100,";
constexpr const char* kItermStart = "\x1b]1337;File=inline=1;";

// What the program shows for each way the terminal answers its queries.
struct AnswerCase {
    const char* name;
    const char* answer;  // null: the terminal stays silent
    const char* shown;   // what the picture starts with
    std::vector<const char*> absent;
};

class GraphicsAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(GraphicsAnswerTest, ThePictureTheAnswerCallsForThenTheTextScreenAgain) {
    const AnswerCase& c = GetParam();
    Terminal t({});
    ASSERT_TRUE(t.started());
    t.answer = c.answer;
    ASSERT_TRUE(t.wait_for("TEXT BEFORE"));
    const long long asked = now_ms();
    ASSERT_TRUE(t.wait_for(kQueries)) << "the three queries, device attributes last";
    const std::size_t after_queries = t.output().find(kQueries) + std::strlen(kQueries);
    ASSERT_TRUE(t.wait_for(c.shown, after_queries)) << c.name;
    // A silent terminal costs at most the probe's wait (and a loaded machine's slack).
    EXPECT_LT(now_ms() - asked, 1500) << c.name;
    for (const char* other : c.absent) EXPECT_EQ(t.output().find(other, after_queries), std::string::npos) << c.name << ": " << other;
    EXPECT_EQ(t.queries(), 1);
    // Closing the graphics screen shows the text screen whole again.
    const std::size_t before_key = t.output().size();
    t.send("x");
    ASSERT_TRUE(t.wait_for("TEXT BEFORE", before_key)) << "the text screen is repainted";
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GraphicsAnswerTest,
    ::testing::Values(
        AnswerCase{"vt100", "\x1b[?1;2c", kRedCells, {kSixelStart, kKittyStart, kItermStart}},
        AnswerCase{"silent", nullptr, kRedCells, {kSixelStart, kKittyStart, kItermStart}},
        AnswerCase{"vt340", "\x1b[?63;1;2;4;6c", kSixelStart, {kKittyStart, kItermStart, kRedCells}},
        AnswerCase{"kitty", "\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", kKittyStart, {kSixelStart, kRedCells}},
        AnswerCase{"iterm2", "\x1bP>|iTerm2 3.5.0\x1b\\\x1b[?62;4c", kItermStart, {kSixelStart, kKittyStart}},
        // A kitty reply with an error, or another image's OK, is no kitty.
        AnswerCase{"kitty_error", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", kRedCells, {kKittyStart}},
        AnswerCase{"other_id", "\x1b_Gi=7;OK\x1b\\\x1b[?62;c", kRedCells, {kKittyStart}},
        // Garbage in place of an answer: symbols, and none of it is typed
        // (a typed byte would close the picture at once).
        AnswerCase{"garbage", "\x1b[?6;garbage\x1bP>|\x1b_G", kRedCells, {kKittyStart, kSixelStart}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(GraphicsInATerminalTest, ThePictureFillsTheTerminalAtFourToThree) {
    Terminal t({{"FIFTEEN_PICTURE", "quadrants"}});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("TEXT BEFORE"));
    // 80x25 cells twice as high as wide: 66 columns from column 7 (1-based 8).
    ASSERT_TRUE(t.wait_for("\x1b[1;8H"));
    EXPECT_EQ(t.queries(), 0) << "the setting decides";
    EXPECT_EQ(t.output().find("\x1b[1;7H"), std::string::npos);
    EXPECT_EQ(t.output().find("The full picture needs"), std::string::npos);
    t.send("xy");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(GraphicsInATerminalTest, ASixelPictureFitsATerminalTooSmallInPixels) {
    // 80 x 25 cells of 6 x 13 pixels: 480 x 325, too small for 640 x 480.
    Terminal t({{"FIFTEEN_SIXEL", "1"}}, 480, 325);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for(kSixelStart));
    ASSERT_TRUE(t.wait_for("\x1b[?80l"));
    // As large as fits at 4:3 (433 x 325), in whole six-pixel bands.
    EXPECT_NE(t.output().find("\"1;1;432;324"), std::string::npos) << "as large as fits at 4:3";
    EXPECT_EQ(t.output().find("\"1;1;640;480"), std::string::npos);
    t.send("xy");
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

TEST(GraphicsInATerminalTest, InsideTmuxNoQueryAndSymbols) {
    Terminal t({{"TMUX", "/tmp/tmux-0/default,1,0"}});
    ASSERT_TRUE(t.started());
    t.answer = "\x1b[?62;4;6c";
    ASSERT_TRUE(t.wait_for(kRedCells));
    EXPECT_EQ(t.queries(), 0);
    EXPECT_EQ(t.output().find(kSixelStart), std::string::npos);
    t.send("xy");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(GraphicsInATerminalTest, SettingsForceAPicture) {
    struct Case {
        const char* name;
        const char* value;
        const char* shown;
    };
    for (const Case& c : {Case{"FIFTEEN_PICTURE", "kitty", kKittyStart}, Case{"FIFTEEN_PICTURE", "iterm", kItermStart},
                          Case{"FIFTEEN_PICTURE", "sixel", kSixelStart}, Case{"FIFTEEN_SIXEL", "1", kSixelStart},
                          Case{"FIFTEEN_PICTURE", "halfblocks", kRedCells}}) {
        Terminal t({{c.name, c.value}});
        ASSERT_TRUE(t.started());
        t.answer = "\x1b[?1;2c";
        ASSERT_TRUE(t.wait_for(c.shown)) << c.name << "=" << c.value;
        EXPECT_EQ(t.queries(), 0) << c.name << "=" << c.value;
        const std::size_t before_key = t.output().size();
        t.send("x");
        ASSERT_TRUE(t.wait_for("TEXT BEFORE", before_key));
        // kitty keeps its pictures over the text unless told to drop them.
        if (std::string(c.value) == "kitty") {
            EXPECT_NE(t.output().find("\x1b_Ga=d,d=I,i=1,q=2\x1b\\", before_key), std::string::npos);
        }
        t.send("y");
        EXPECT_EQ(t.wait_exit(), 0);
    }
}

}  // namespace
