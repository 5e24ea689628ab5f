// The graphics screen's frames on the terminal backend, in a pseudo-terminal,
// for a program that steps an animation as moving_txt does (draw, wait 5 ms,
// erase, look for a key): a frame goes at the end of a step's wait, never at
// the poll just after the erase, however late each wake-up comes. A text
// drawn and erased at the same place at every step therefore stays on the
// terminal: its letters are sent once, never taken away and sent again.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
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
#include "tests/platform/terminal/pty_program.h"

namespace {

constexpr int kSteps = 400;  // 2 s of 5 ms steps: about a hundred frames

using test::now_ms;

[[noreturn]] void run_steps() {
    try {
        std::setlocale(LC_ALL, "");
        auto terminal = pc::make_terminal_backend();
        pc::set_backend(terminal.get());
        pc::reset_machine();
        pc::initgraph(nullptr, nullptr, "");
        pc::setbkcolor(1);
        pc::setfillstyle(pc::SOLID_FILL, 1);
        pc::bar(0, 0, 639, 479);
        for (int i = 0; i < kSteps && !pc::kbhit(); ++i) {
            pc::setcolor(14);
            pc::outtextxy(296, 236, "QZX");
            pc::delay(5);
            pc::setcolor(pc::getbkcolor());
            pc::outtextxy(296, 236, "QZX");
        }
        pc::closegraph();
        pc::set_backend(nullptr);
    } catch (...) {
        _exit(3);
    }
    _exit(0);
}

TEST(GraphicsFramePacing, AStepDrawnErasedAndDrawnAgainIsNeverShownErased) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0) << "forkpty failed";
    if (pid == 0) {
        test::set_program_environment("xterm-256color");
        setenv("FIFTEEN_PICTURE", "quadrants", 1);
        run_steps();
    }
    std::string output;
    int status = 0;
    bool ended = false;
    const long long end = now_ms() + 15000;
    while (now_ms() < end) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char buf[65536];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) output.append(buf, static_cast<std::size_t>(n));
            else if (n < 0 && ended) break;  // the terminal's last bytes are read
        }
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(master);
    ASSERT_TRUE(ended) << "the steps did not end within 15 s";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::size_t sent = 0;
    for (std::size_t at = output.find("QZX"); at != std::string::npos; at = output.find("QZX", at + 1)) ++sent;
    EXPECT_EQ(sent, 1u) << "the text was taken away and sent again " << (sent > 0 ? sent - 1 : 0) << " times";
}

}  // namespace
