// A real X display for tests of the real window: an Xvfb server of our own
// (no window manager), the game started on it as a player would start it,
// keys sent with xdotool, screenshots taken with ImageMagick's import, and
// the window closed as a window manager closes it (WM_DELETE_WINDOW).
// Nothing here sleeps: every wait is for an event (the server's display
// number, a window mapped, a line of output, the process ending) or for a
// screenshot, each bounded by a deadline.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/png_reading.h"

namespace test {

using Deadline = std::chrono::steady_clock::time_point;
inline Deadline within(std::chrono::milliseconds ms) { return std::chrono::steady_clock::now() + ms; }

// Runs a tool to its end; its standard output, or nothing when it failed.
std::optional<std::string> run_tool(const std::vector<std::string>& argv, const std::string& display);

class XServer {
public:
    // Starts Xvfb on a free display, 1920x1080 at 24 bits. Throws
    // std::runtime_error saying why when it cannot.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

    // The server dies at once (killed), as when it crashes or is killed.
    void crash();

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A program on the server: started in directory dir with args, standard
// input from /dev/null (no terminal), standard error read by the test.
class XProgram {
public:
    XProgram(const XServer& server, const std::string& binary, const std::vector<std::string>& args,
             const std::string& dir);
    ~XProgram();  // ends the program if it is still running
    XProgram(const XProgram&) = delete;
    XProgram& operator=(const XProgram&) = delete;

    // The program's top-level window called title, once mapped; 0 when none
    // appeared by the deadline or the program ended first.
    unsigned long wait_for_window(const std::string& title, Deadline deadline);

    // Sends keys (xdotool key names) to the window, one after another.
    bool keys(unsigned long window, const std::vector<std::string>& names);
    // The window's picture as the X server has it.
    std::optional<RgbPicture> screenshot(unsigned long window);
    // Screenshots until one satisfies done or the deadline passes; the last one.
    std::optional<RgbPicture> screenshot_until(unsigned long window, const std::function<bool(const RgbPicture&)>& done,
                                               Deadline deadline);
    // Asks the window to close, as a window manager's close button does.
    bool close(unsigned long window);

    // The next line the program writes to standard error.
    std::optional<std::string> next_error_line(Deadline deadline);
    // The exit code once it ended (128 + signal when killed); nothing on time-out.
    std::optional<int> wait_exit(Deadline deadline);

    pid_t pid() const { return pid_; }

private:
    struct XConnection;
    std::unique_ptr<XConnection> x_;
    const XServer& server_;
    std::string dir_;
    pid_t pid_ = -1;
    int pidfd_ = -1;
    int stderr_fd_ = -1;
    std::string pending_;
    std::optional<int> exit_code_;
    int shots_ = 0;
};

}  // namespace test
