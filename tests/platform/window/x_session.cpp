/*
 * Starts an Xvfb and then a program on its display as child processes, and drives the program from
 * outside as a user and a desktop would. The server must be up first, because the program's
 * constructor connects to it. wait_for_window() gives the window id that keys(), screenshot() and
 * close() take, while the error lines and the exit code come from the process itself. Deadlines
 * are points in time and not lengths, so the polls of one loop share a single limit. A child is
 * waited for once, and the members remember when that has happened.
 */
#include "tests/platform/window/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/support/run_command.h"

namespace test {
namespace {

// The fd Xvfb writes its display number to.
constexpr int kDisplayFd = 9;

// A deadline that has passed gives 0, which makes poll() look once and return. A negative number
// would make it wait without end.
int ms_until(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// The pointers lead into the strings themselves, so they hold only while the vector is alive and
// unchanged. The null at the end is what exec needs to find the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// posix_spawnp() returns its error and need not set errno; it is put there so that callers can
// treat -1 like that of any system call. env is the child's whole environment and is not added to
// the parent's.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env, posix_spawn_file_actions_t* actions) {
    std::vector<char*> args = pointers(argv), envp = pointers(env);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], actions, nullptr, args.data(), envp.data());
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

// A child ended by a signal gets 128 plus its number, as in a shell: SIGKILL is 9, so 137. A
// status that is no end at all gives nothing.
std::optional<int> exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

}  // namespace

// A tool that succeeds without printing gives an empty string, so callers must test for a value
// and not for text.
std::optional<std::string> run_tool(const std::vector<std::string>& argv, const std::string& display) {
    const CommandResult r = run_command(argv, {{"DISPLAY", display}});
    if (r.exit_code != 0) return std::nullopt;
    return r.out;
}

XServer::XServer() {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child. The copy that dup2 makes on
    // kDisplayFd does not have the flag, so that one stays open for Xvfb.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // With -displayfd Xvfb picks a free display number itself, so servers running side by side do
    // not collide. -noreset keeps it from resetting when its last client leaves, and short-lived
    // clients such as xdotool come and go here.
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", "1920x1080x24", "-nolisten",
                  "tcp", "-noreset"},
                 environment_with({}), &actions);
    // Kept now, because the clean-up calls that follow may change errno.
    const int spawn_errno = errno;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        throw std::runtime_error(std::string("cannot start Xvfb (package xvfb): ") + std::strerror(spawn_errno));
    }
    // Xvfb writes the number of the display it took once it accepts clients.
    std::string number;
    const Deadline deadline = within(std::chrono::seconds(10));
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, ms_until(deadline)) <= 0) break;
        char c = 0;
        // The number ends with a newline. If Xvfb dies first, the read reports end of file, which
        // works because the parent has closed its own write end.
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    // The destructor does not run for a constructor that throws, so the child is ended and
    // collected here.
    if (number.empty()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb started but gave no display within 10 s");
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    // crash() leaves -1 here, and kill() with -1 would signal every process the user may signal.
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// SIGKILL leaves the server no time to say goodbye to its clients. Once waitpid() returns it is
// really gone, so a test can count on that.
void XServer::crash() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

struct XProgram::XConnection {
    Display* display = nullptr;
    // A server that a test ends on purpose must not end the test with it:
    // Xlib's handlers exit once this connection finds the server gone (at
    // the latest when it is closed). Quiet ones leave the connection dead.
    XIOErrorHandler previous = XSetIOErrorHandler([](Display*) { return 0; });
    ~XConnection() {
        if (display) XCloseDisplay(display);
        // Put back last, since closing the connection can itself run into the dead server. The
        // handler belongs to the whole process and not to this connection.
        XSetIOErrorHandler(previous);
    }
};

XProgram::XProgram(const XServer& server, const std::string& binary, const std::vector<std::string>& args,
                   const std::string& dir)
    : x_(std::make_unique<XConnection>()), server_(server), dir_(dir) {
    x_->display = XOpenDisplay(server.display().c_str());
    if (!x_->display) throw std::runtime_error("cannot connect to Xvfb at " + server.display());
    // A quiet error handler is not enough: when it returns, Xlib calls the connection's exit
    // handler, and the default one ends the process.
    XSetIOErrorExitHandler(x_->display, [](Display*, void*) {}, nullptr);
    // Told of every window mapped from now on.
    XSelectInput(x_->display, DefaultRootWindow(x_->display), SubstructureNotifyMask);
    // Waits until the server has taken the request above. Otherwise the program started below
    // could map its window before anyone listens.
    XSync(x_->display, False);

    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the program's errors");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(argv, environment_with(
        {{"DISPLAY", server.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", std::nullopt}}), &actions);
    const int spawn_errno = errno;
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    stderr_fd_ = err[0];
    if (pid_ < 0) throw std::runtime_error("cannot start " + binary + ": " + std::strerror(spawn_errno));
    // This descriptor becomes readable when the program ends, so poll() can watch for that
    // together with the X connection or a deadline.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

XProgram::~XProgram() {
    // Once the exit code has been collected the pid may belong to another process, so it must not
    // be signalled.
    if (!exit_code_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (pidfd_ >= 0) ::close(pidfd_);
    if (stderr_fd_ >= 0) ::close(stderr_fd_);
}

// Returns 0, which is no window's id, when the time is up or the program ends first. The title is
// read when the map event is handled, and events passed over are used up, so a later call does not
// find those windows.
unsigned long XProgram::wait_for_window(const std::string& title, Deadline deadline) {
    Display* d = x_->display;
    for (;;) {
        // Xlib may already hold events it has read from the socket. They are emptied first, as
        // poll() sees the socket alone and would sleep on them.
        while (XPending(d)) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type != MapNotify) continue;
            // The name as stored, whatever its encoding (a program in a UTF-8
            // locale stores it as UTF8_STRING, which XFetchName does not read);
            // an ASCII title has the same bytes in every one.
            XTextProperty name{};
            const bool match = XGetWMName(d, event.xmap.window, &name) && name.value &&
                               title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
            if (name.value) XFree(name.value);
            if (match) return event.xmap.window;
        }
        pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {pidfd_, POLLIN, 0}};
        const int rc = poll(fds, 2, ms_until(deadline));
        if (rc <= 0 || (fds[1].revents & POLLIN)) return 0;
    }
}

bool XProgram::keys(unsigned long window, const std::vector<std::string>& names) {
    std::vector<std::string> argv = {"xdotool", "key", "--window", std::to_string(window)};
    argv.insert(argv.end(), names.begin(), names.end());
    return run_tool(argv, server_.display()).has_value();
}

// The count in the name keeps the earlier pictures: import-1.png, then import-2.png.
std::optional<RgbPicture> XProgram::screenshot(unsigned long window) {
    const std::string path = dir_ + "/import-" + std::to_string(++shots_) + ".png";
    // ImageMagick's own import, by path: a stand-in of the same name may come first on PATH.
    if (!run_tool({"/usr/bin/import", "-window", std::to_string(window), "png:" + path}, server_.display()))
        return std::nullopt;
    return read_png(path);
}

// Takes at least one picture, even when the deadline has passed. On a timeout it returns the last
// one although done() refused it, so that the caller can show what was there; a value alone does
// not mean success.
std::optional<RgbPicture> XProgram::screenshot_until(unsigned long window,
                                                     const std::function<bool(const RgbPicture&)>& done,
                                                     Deadline deadline) {
    std::optional<RgbPicture> last;
    do {
        last = screenshot(window);
        if (last && done(*last)) return last;
    } while (std::chrono::steady_clock::now() < deadline);
    return last;
}

// Sends the message a window manager sends for its close button, so the program can end in its own
// way. True means that the request was sent; wait_exit() tells whether the program has gone.
bool XProgram::close(unsigned long window) {
    Display* d = x_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, window, False, NoEventMask, &event) != 0;
    // Xlib buffers requests, and without this the message could stay in this process.
    XFlush(d);
    return sent;
}

// One read can bring several lines or part of one, so the rest waits in pending_: "ab\ncd" returns
// "ab" and keeps "cd" until its newline comes. At the end of the output an unfinished line is not
// returned.
std::optional<std::string> XProgram::next_error_line(Deadline deadline) {
    for (;;) {
        const std::size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        pollfd p{stderr_fd_, POLLIN, 0};
        if (poll(&p, 1, ms_until(deadline)) <= 0) return std::nullopt;
        char buffer[1024];
        const ssize_t n = read(stderr_fd_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<int> XProgram::wait_exit(Deadline deadline) {
    // The system hands out an exit status once, so later calls are answered from the stored one.
    if (exit_code_) return exit_code_;
    pollfd p{pidfd_, POLLIN, 0};
    if (pidfd_ >= 0 && poll(&p, 1, ms_until(deadline)) <= 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    exit_code_ = exit_code_of(status);
    return exit_code_;
}

}  // namespace test
