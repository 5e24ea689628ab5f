// The key table read capability by capability from terminfo against the
// table curses itself gives when asked for every key code's strings
// (keybound() over every code, the way the table was once built), for
// terminals whose entries differ in what keys they have: extended keys
// with modifiers, the keypad's own keys, keys that share a string, focus
// reports, a mouse string to leave out.
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/terminal/terminfo_key_strings.h"

namespace pc::terminal {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Every string curses binds to every key code it hands out, with the
// code's name; the mouse's left out.
KeyStrings key_strings_from_every_code() {
    KeyStrings strings;
    for (int code = KEY_MIN; code <= 2048; ++code) {
        if (code == KEY_MOUSE || code == KEY_RESIZE) continue;
        for (int i = 0;; ++i) {
            char* bytes = keybound(code, i);
            if (!bytes) break;
            if (const char* name = keyname(code)) strings.add(bytes, name);
            std::free(bytes);
        }
    }
    return strings;
}

// A curses screen for the terminal type, writing to /dev/null, with its
// keys loaded; the screen that was current before is current again after.
class CursesScreenFor {
public:
    explicit CursesScreenFor(const char* type)
        : out_(std::fopen("/dev/null", "w")), in_(std::fopen("/dev/null", "r")) {
        if (out_ && in_) screen_ = newterm(type, out_, in_);
        if (screen_) {
            previous_ = set_term(screen_);
            keypad(stdscr, TRUE);
        }
    }
    ~CursesScreenFor() {
        if (screen_) {
            endwin();
            set_term(previous_);
            delscreen(screen_);
        }
        if (out_) std::fclose(out_);
        if (in_) std::fclose(in_);
    }
    bool ok() const { return screen_ != nullptr; }

private:
    std::FILE* out_;
    std::FILE* in_;
    SCREEN* screen_ = nullptr;
    SCREEN* previous_ = nullptr;
};

std::string printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string listing(const Entries& entries) {
    std::string out;
    for (const auto& [bytes, name] : entries) out += "  " + printable(bytes) + " " + name + "\n";
    return out;
}

const std::string* name_of(const Entries& entries, const std::string& bytes) {
    for (const auto& entry : entries)
        if (entry.first == bytes) return &entry.second;
    return nullptr;
}

class TerminfoKeyStrings : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminfoKeyStrings, AreTheKeysCursesBindsEveryCodeTo) {
    CursesScreenFor screen(GetParam());
    ASSERT_TRUE(screen.ok()) << "no terminfo entry for " << GetParam() << " (install ncurses-term)";
    const Entries expected = key_strings_from_every_code().entries();
    const Entries read = terminfo_key_strings().entries();
    EXPECT_FALSE(read.empty());
    EXPECT_EQ(read, expected) << "read from terminfo:\n" << listing(read) << "from every code:\n" << listing(expected);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeyStrings,
                         ::testing::Values("xterm-256color",  // extended keys with modifiers, keypad keys
                                           "tmux-256color", "screen",
                                           "linux",          // kcbt2, F13-F20 sharing strings
                                           "vt100",          // kf0, the keypad in application mode
                                           "rxvt",           // its own modified keys (kDN5, kUP6)
                                           "xterm-kitty",    // kBEG3...
                                           "putty",          // kp1...
                                           "xterm-1003",     // focus reports (kxIN, kxOUT)
                                           "altos4",         // kF1...
                                           "ansi.sys",       // NUL-led keys (stored as 0x80)
                                           "c100"),          // a key string of ESC and NUL
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Every entry of the terminal database as installed (ncurses-base and
// ncurses-term, a few thousand), each once under one of its names: the
// tables above are a sample of these.
std::vector<std::string> terminfo_entries() {
    std::set<std::string> names;
    std::set<std::pair<std::uintmax_t, std::uintmax_t>> files;  // device, inode: links are one entry
    for (const char* dir : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            struct stat st{};
            if (!entry.is_regular_file() || ::stat(entry.path().c_str(), &st) != 0) continue;
            if (files.insert({st.st_dev, st.st_ino}).second) names.insert(entry.path().filename().string());
        }
    }
    return {names.begin(), names.end()};
}

// The comparison of every entry, in a child process: curses keeps what it
// set up for an entry it cannot drive (a printer's), a few kilobytes each,
// that the leak checker would report at this process's end; the child ends
// with _exit. Writes the number of entries compared and the types whose
// tables differ to `out`.
void compare_every_entry(const std::vector<std::string>& entries, int out) {
    std::size_t compared = 0;
    std::string differing;
    for (const std::string& type : entries) {
        CursesScreenFor screen(type.c_str());
        if (!screen.ok()) continue;  // an entry curses cannot drive a screen with (a printer, a fragment)
        ++compared;
        if (terminfo_key_strings().entries() != key_strings_from_every_code().entries()) differing += " " + type;
    }
    const std::string report = std::to_string(compared) + differing;
    (void)!::write(out, report.data(), report.size());
}

TEST(TerminfoKeyStringsDatabase, EveryEntryGivesTheKeysCursesBindsEveryCodeTo) {
    const std::vector<std::string> entries = terminfo_entries();
    ASSERT_GT(entries.size(), 1000u) << "the terminal database is missing entries (install ncurses-term)";
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe_fds[0]);
        compare_every_entry(entries, pipe_fds[1]);
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string report;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0;) report.append(chunk, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the comparing process failed: " << report;
    const std::size_t space = report.find(' ');
    const std::size_t compared = std::stoul(report.substr(0, space));
    EXPECT_GT(compared, entries.size() * 9 / 10);
    EXPECT_EQ(space == std::string::npos ? "" : report.substr(space + 1), "") << "entries whose tables differ";
}

// The table's names as the key decoder maps them, for keys every test
// above would pass on together even with names swapped.
TEST(TerminfoKeyStringsNames, AreCursesNamesForStandardAndCapabilityNamesForExtendedKeys) {
    CursesScreenFor screen("xterm-256color");
    ASSERT_TRUE(screen.ok()) << "no terminfo entry for xterm-256color";
    const Entries read = terminfo_key_strings().entries();
    const struct {
        const char* bytes;
        const char* name;
    } cases[] = {
        {"\033OA", "KEY_UP"},          {"\033OP", "KEY_F(1)"},     {"\033[1;2P", "KEY_F(13)"},
        {"\033[1;5A", "kUP5"},         {"\033[1;3B", "kDN3"},      {"\033[3;2~", "KEY_SDC"},
        {"\033Oo", "kpDIV"},           {"\033[Z", "KEY_BTAB"},     {"\177", "KEY_BACKSPACE"},
    };
    for (const auto& c : cases) {
        const std::string* name = name_of(read, c.bytes);
        ASSERT_NE(name, nullptr) << printable(c.bytes) << " missing";
        EXPECT_EQ(*name, c.name) << printable(c.bytes);
    }
    EXPECT_EQ(name_of(read, "\033[M"), nullptr) << "the mouse's string is decoded on its own";
    EXPECT_EQ(name_of(read, "\033[<"), nullptr);
}

}  // namespace
}  // namespace pc::terminal
