// A program run on a pseudo-terminal of its own, as a player's terminal runs
// it: the test types into the terminal, resizes it, signals the program or
// closes the terminal, and reads what the program writes. Every wait has a
// time-out and ends as soon as what it waits for has come.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

namespace test {

struct PtyOptions {
    const char* term = "xterm-256color";
    int columns = 80;
    int rows = 25;
    bool ignore_hangup = false;  // start the program with SIGHUP ignored, as nohup does
    std::vector<std::string> args;  // its arguments after its name
};

// In a child about to become the program under test: the environment every
// terminal test gives it (the terminal's type, a UTF-8 locale, SDL audio
// without a device, Esc's default delay, not inside the tmux the tests may
// run in).
void set_program_environment(const char* term);

// Milliseconds of the monotonic clock: the deadlines of the tests' waits.
long long now_ms();

// How a program ended.
struct Ending {
    bool ended = false;  // false: still running when the wait timed out
    int exit_code = -1;  // when it exited
    int signal = 0;      // when a signal killed it
};

class PtyProgram {
public:
    // Starts binary in a fresh empty directory on a new terminal.
    PtyProgram(const std::string& binary, const PtyOptions& options = {});
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // The directory the program runs in.
    const std::string& dir() const { return dir_; }
    pid_t pid() const { return pid_; }

    void send(std::string_view bytes);
    // Reads output until text appears after the mark, for at most timeout_ms.
    bool wait_for(std::string_view text, int timeout_ms = 5000);
    // Later waits and since_mark() look only at output from here on.
    void mark() { mark_ = output_.size(); }
    std::string since_mark() const { return output_.substr(mark_); }
    const std::string& output() const { return output_; }

    // The terminal changes size (the kernel tells the program with SIGWINCH).
    void resize(int columns, int rows);
    void signal(int signo);
    // The terminal goes away (its window closed): the program's side hangs up.
    void close_terminal();
    // Waits for the program to end, reading what it writes meanwhile.
    Ending wait_end(int timeout_ms = 5000);

    // Types bytes while reading what the program writes, for at most
    // timeout_ms; the bytes typed.
    std::size_t type_draining(std::string_view bytes, int timeout_ms);
    // Reads what the program writes for ms; the bytes read.
    std::size_t read_for(int ms);
    // Whether the program has ended (reaped now if it has).
    bool ended();

    // Waits until the program has read everything typed so far (so that
    // what is typed next comes in a read of its own); false on time-out.
    bool wait_input_taken(int timeout_ms = 2000);

    // Types `unit` again and again, as fast as the program takes it, for
    // flood_ms; then sends signo and goes on typing until the program ends
    // (or timeout_ms). Reads what it writes all along.
    struct Flood {
        Ending ending;
        std::size_t typed = 0;         // bytes typed in all
        long long stop_ms = -1;        // from the signal to the end
    };
    Flood flood_then_signal(std::string_view unit, int flood_ms, int signo, int timeout_ms = 5000);

    // The terminal's modes as the program left them (or has them now), and
    // as they were before it started.
    termios modes() const;
    const termios& modes_at_start() const { return start_modes_; }

private:
    // Reads what is there, waiting up to timeout_ms for something: false
    // when nothing came.
    bool read_some(int timeout_ms);

    std::string dir_;
    pid_t pid_ = -1;
    int master_ = -1;
    int slave_ = -1;  // kept open, so that the terminal outlives the program
    int pidfd_ = -1;
    bool reaped_ = false;
    Ending ending_;
    termios start_modes_{};
    std::string output_;
    std::size_t mark_ = 0;
};

}  // namespace test
