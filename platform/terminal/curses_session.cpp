#include "platform/terminal/curses_session.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <curses.h>

#include "platform/terminal/key_decoder.h"

namespace pc::terminal {
namespace {

// A longer ESCDELAY than this would make Esc feel dead: it is cut to this.
constexpr long kLongestEscDelayMs = 500;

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

    // The key decoder holds a lone Esc for its delay; curses reads no keys.
    esc_delay_us_ = kEscDelayUs;
    if (const char* user = std::getenv("ESCDELAY")) {
        char* end = nullptr;
        const long ms = std::strtol(user, &end, 10);
        if (end != user && *end == '\0' && ms >= 0) esc_delay_us_ = std::min(ms, kLongestEscDelayMs) * 1000;
    }
    set_escdelay(0);
    raw();  // Ctrl+C, Ctrl+Z, Ctrl+S arrive as keys; the backend acts on Ctrl+C
    noecho();
    nonl();
    leaveok(stdscr, TRUE);
    curs_set(0);
    // Curses never updates the screen: the painter draws every frame, its
    // first one on a screen it clears itself. (Curses' own first update,
    // a refresh, would only clear it once more, at a tenth of what the whole
    // start-up costs.)

    unicode_ = locale_is_utf8();
    depth_ = colour_depth_for(std::max(tigetnum("colors"), 0));

    append_capability(restore_bytes_, "sgr0");
    append_capability(restore_bytes_, "cnorm");
    append_capability(restore_bytes_, "rmkx");
    // Mouse reports off (motion, SGR, buttons), should a program have turned them on.
    if (capability("kmous")) restore_bytes_ += "\033[?1003l\033[?1002l\033[?1006l\033[?1000l";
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

void CursesSession::read_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}
int CursesSession::rows() const { return LINES; }

}  // namespace pc::terminal
