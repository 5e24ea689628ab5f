// A program that does nothing but poll the keyboard, for the polling
// benchmark: `while (!kbhit()) {}` in a terminal. Each time a poll sees a
// key it writes one byte to the descriptor named by POLL_REPORT_FD (when
// set), so that the benchmark can time the key press to the poll that sees
// it; then it takes the key. "q" ends it.
#include <unistd.h>

#include <cstdlib>

#include "platform/console/console.h"
#include "platform/host/host.h"
#include "platform/terminal/terminal_backend.h"

int main() {
    const char* fd_text = std::getenv("POLL_REPORT_FD");
    const int report = fd_text ? std::atoi(fd_text) : -1;
    return pc::run_program("poll_only_program", pc::make_terminal_backend, [report] {
        pc::printf("polling; q ends");
        for (;;) {
            while (!pc::kbhit()) {
            }
            if (report >= 0 && write(report, "k", 1) != 1) pc::exit(2);
            if (pc::getch() == 'q') pc::exit(0);
        }
    });
}
