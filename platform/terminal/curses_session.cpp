#include "platform/terminal/curses_session.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <curses.h>

namespace pc::terminal {
namespace {

// The live session, for an exit() that bypasses the backend's destructor.
CursesSession* g_active = nullptr;
bool g_at_exit_registered = false;

void end_at_exit() {
    if (g_active) endwin();
}

// A string capability of the terminal, or nullptr when it has none.
const char* capability(const char* name) {
    const char* value = tigetstr(name);
    return value && value != reinterpret_cast<const char*>(-1) ? value : nullptr;
}

void append_capability(std::string& out, const char* name) {
    if (const char* value = capability(name)) out += value;
}

std::string terminal_type() {
    const char* term = std::getenv("TERM");
    return term ? term : "";
}

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace

CursesSession::CursesSession() {
    if (g_active) throw std::runtime_error("the terminal is already in use by this program");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("standard input and output must be a terminal");
    tcgetattr(STDIN_FILENO, &shell_modes_);

    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) throw std::runtime_error("cannot drive a terminal of type \"" + terminal_type() + "\"");
    set_term(screen_);
    if (!capability("cup")) {
        // Without cursor addressing the screen cannot be drawn cell by cell.
        endwin();
        delscreen(screen_);
        throw std::runtime_error("a terminal of type \"" + terminal_type() + "\" cannot place the cursor");
    }
    g_active = this;
    if (!g_at_exit_registered) {
        g_at_exit_registered = true;
        std::atexit(end_at_exit);
    }

    // A lone Esc must not feel dead, yet arrow sequences must not split.
    if (!std::getenv("ESCDELAY")) set_escdelay(25);
    raw();  // Ctrl+C, Ctrl+Z, Ctrl+S arrive as keys; the backend acts on Ctrl+C
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, TRUE);
    curs_set(0);

    unicode_ = locale_is_utf8();
    if (has_colors() && start_color() == OK) {
        depth_ = colour_depth_for(COLORS);
        colour_pairs_ = COLOR_PAIRS;
        if (colour_pairs_ < 2) depth_ = ColourDepth::Mono;
    }

    append_capability(restore_bytes_, "sgr0");
    append_capability(restore_bytes_, "cnorm");
    append_capability(restore_bytes_, "rmkx");
    append_capability(restore_bytes_, "rmcup");
}

CursesSession::~CursesSession() {
    // The terminal may be gone already (a closed window); curses then fails
    // to write, which is harmless.
    endwin();
    g_active = nullptr;
    delscreen(screen_);
}

int CursesSession::columns() const { return COLS; }
int CursesSession::rows() const { return LINES; }

}  // namespace pc::terminal
