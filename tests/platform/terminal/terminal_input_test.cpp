// The terminal's bytes as they are read, in whatever pieces the reads bring
// them: key strings from terminfo, mouse reports, characters, and bytes that
// decode to nothing (which are dropped and end nothing).
#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <vector>

#include "platform/keyboard/key_codes.h"
#include "platform/terminal/mouse_reports.h"

namespace pc::terminal {

// gtest prints a MouseEvent through this when a comparison fails. It finds the operator through
// the argument's namespace, so it has to stay in pc::terminal.
std::ostream& operator<<(std::ostream& os, const MouseEvent& e) {
    return os << "{action " << static_cast<int>(e.action) << ", button " << e.button << ", row " << e.row
              << ", col " << e.col << "}";
}

}  // namespace pc::terminal

namespace {

using pc::terminal::KeyStrings;
using pc::terminal::MouseAction;
using pc::terminal::MouseEvent;
using pc::terminal::TerminalInput;
using Keys = std::vector<std::uint16_t>;

// Times here are in microseconds, so 10 * kMs is ten milliseconds.
constexpr std::int64_t kMs = 1000;
constexpr std::int64_t kDelay = pc::terminal::kEscDelayUs;

// The decoder reads characters in the locale's encoding: UTF-8 here, for
// this thread only.
class Utf8Locale {
public:
    // Members are set up in the order they are declared: locale_ has to exist before uselocale()
    // makes it current and returns the one to go back to.
    Utf8Locale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)), before_(uselocale(locale_)) {}
    ~Utf8Locale() {
        // The old locale comes back first, as a locale must not be freed while a thread still uses
        // it.
        uselocale(before_);
        freelocale(locale_);
    }

private:
    locale_t locale_;
    locale_t before_;
};

// Some of xterm-256color's key strings (infocmp -1 xterm-256color), by the
// names curses gives their keys.
KeyStrings xterm_keys() {
    // Ctrl+Up (Esc [ 1 ; 5 A) has an entry and Ctrl+Down (the same with B) has none, so the cases
    // that send the latter show what happens to a sequence the table cannot name.
    KeyStrings k;
    k.add("\033OA", "KEY_UP");
    k.add("\033OB", "KEY_DOWN");
    k.add("\033OP", "KEY_F(1)");
    k.add("\033[2~", "KEY_IC");
    k.add("\033[15~", "KEY_F(5)");
    k.add("\033[1;5A", "kUP5");
    k.add("\177", "KEY_BACKSPACE");
    return k;
}

struct Read {
    std::string bytes;
    // Counted from one zero for the whole case. decode() takes the reads in list order, so the
    // times should not go backwards.
    std::int64_t at_us;
    // The program was busy until it read these: no poll found the terminal
    // quiet before them (they may have waited in its buffer).
    bool busy = false;
};

// Keys and mouse events land in separate lists, so a case checks the order within each list but
// not between the two.
struct Decoded {
    Keys keys;
    std::vector<MouseEvent> mouse;
    bool interrupt = false;
};

// Feeds each read at its time (the program polling, and finding nothing,
// until then unless it was busy), then lets every delay run out.
Decoded decode(const std::vector<Read>& reads, bool old_mouse = false) {
    TerminalInput in(xterm_keys(), old_mouse);
    Decoded out;
    std::int64_t last = 0;
    for (const Read& r : reads) {
        // This call is what lets held bytes time out. With Esc at 0 and "a" at kDelay + kMs, the
        // Esc is given up as a key before the letter is fed, so they do not join into Alt+a. A
        // busy read skips it, and Esc O at 0 still joins a B that is read at 3 * kDelay.
        if (!r.busy) in.idle(r.at_us);
        in.feed(r.bytes, r.at_us);
        last = r.at_us;
    }
    // Bytes are given up at exactly their delay, so this is late enough for whatever the last read
    // left held. Without it a lone Esc would yield no key.
    in.idle(last + kDelay);
    out.keys = in.take_keys();
    out.mouse = in.take_mouse();
    out.interrupt = in.take_interrupt();
    return out;
}

// The low byte is the character and the high byte the key: 0x1E61 is 'a' (0x61), and the cases
// below expect 0x1E00, the same key without a character, for Alt+a.
constexpr std::uint16_t kA = 0x1E61, kB = 0x3062, kX = 0x2D78, kSpace = 0x3920;

struct KeyCase {
    const char* what;
    std::vector<Read> reads;
    Keys keys;
};

// A dropped byte must not take its neighbour along: 0xE1 opens a three-byte character, "b" cannot
// continue it, so the lead byte goes and "b" still counts. Characters outside ASCII come with a
// high byte of 0, as e acute does: 0x0082, its place in code page 437.
TEST(TerminalInput, KeysFromTheBytesInWhateverPiecesTheyCome) {
    Utf8Locale utf8;
    using namespace pc::key;
    // Literals such as "\xE1" "b" are split because a hex escape would take the b as another
    // digit. The NUL case builds its string by count, since a string made from the literal "\0"
    // would be empty.
    const KeyCase cases[] = {
        {"a key string in one read", {{"\033OA", 0}}, {Up}},
        {"two in one read", {{"\033OA\033OB", 0}}, {Up, Down}},
        {"a key string among letters", {{"a\033OBb", 0}}, {kA, Down, kB}},
        {"a key string split over reads within the delay", {{"\033", 0}, {"O", 10 * kMs}, {"A", 20 * kMs}}, {Up}},
        {"a longer key string split where a shorter one ends", {{"\033[1;", 0}, {"5A", 5 * kMs}}, {0x8D00}},
        {"a lone Esc, once its delay is over", {{"\033", 0}}, {Esc}},
        {"Esc, then a letter after the delay", {{"\033", 0}, {"a", kDelay + kMs}}, {Esc, kA}},
        {"Alt+a in one read", {{"\033a", 0}}, {0x1E00}},
        {"Alt+a in two reads within the delay", {{"\033", 0}, {"a", 10 * kMs}}, {0x1E00}},
        {"Alt+[ alone", {{"\033[", 0}}, {0x1A00}},
        {"a key string read late, the program busy meanwhile", {{"\033O", 0}, {"B", 3 * kDelay, true}}, {Down}},
        {"a sequence terminfo lacks, read late", {{"\033[1;", 0}, {"5B", 3 * kDelay, true}}, {0x9100}},
        {"a sequence terminfo lacks, split within the delay", {{"\033[1", 0}, {";5B", 5 * kMs}}, {0x9100}},
        {"Esc Esc then a key string", {{"\033\033", 0}, {"OA", 5 * kMs}}, {Esc, Up}},
        {"a sequence terminfo lacks still comes as one key", {{"\033[1;5B", 0}}, {0x9100}},
        {"a single-byte key string", {{"\177", 0}}, {Backspace}},
        {"F5 and Ins", {{"\033[15~\033[2~", 0}}, {F5, Ins}},
        // characters in UTF-8, whole or in pieces
        {"e acute", {{"\xC3\xA9", 0}}, {0x0082}},
        {"e acute split over two reads", {{"\xC3", 0}, {"\xA9", 5 * kMs}}, {0x0082}},
        {"a character code page 437 lacks", {{"\xE6\x97\xA5", 0}}, {}},
        // bytes that are no character: dropped, and what follows still counts
        {"0xFF three reads in a row", {{"\xFF", 0}, {"\xFF", 10 * kMs}, {"\xFF", 20 * kMs}, {"a", 30 * kMs}}, {kA}},
        {"a lead byte left alone (8-bit meta Alt+a)", {{"\xE1", 0}, {"b", kDelay + kMs}}, {kB}},
        {"a lead byte followed by a letter", {{"\xE1" "b", 0}}, {kB}},
        {"a continuation byte alone", {{"\x80" "a", 0}}, {kA}},
        {"an overlong encoding", {{"\xC0\xAF" "b", 0}}, {kB}},
        {"a NUL byte is Ctrl+Space", {{std::string(1, '\0'), 0}}, {0x0300}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(decode(c.reads).keys, c.keys) << c.what;
}

TEST(TerminalInput, HeldBytesAreWaitedForOnlyUntilTheirDelay) {
    Utf8Locale utf8;
    TerminalInput in(xterm_keys(), false);
    // INT64_MAX stands for no deadline at all, so a caller can take the smaller of this and its
    // own without a special case.
    EXPECT_EQ(in.deadline_us(), INT64_MAX) << "nothing held";
    in.feed("\033O", 100 * kMs);
    EXPECT_EQ(in.deadline_us(), 100 * kMs + kDelay);
    // One microsecond short of the deadline: the bytes must still be held, so the limit is checked
    // from both sides.
    in.idle(100 * kMs + kDelay - 1);
    EXPECT_TRUE(in.take_keys().empty()) << "still waiting for the rest";
    in.idle(100 * kMs + kDelay);
    // The two held bytes come out together as one Alt key, not as Esc followed by a letter.
    EXPECT_EQ(in.take_keys(), Keys{0x1800}) << "Alt+O once the delay is over";
    EXPECT_EQ(in.deadline_us(), INT64_MAX);
}

TEST(TerminalInput, CtrlCIsAnInterrupt) {
    Utf8Locale utf8;
    // The byte 3 raises the flag and yields no key word, while the "a" read before it is still
    // delivered.
    const Decoded d = decode({{"a\003", 0}});
    EXPECT_TRUE(d.interrupt);
    EXPECT_EQ(d.keys, Keys{kA});
}

struct MouseCase {
    const char* what;
    std::vector<Read> reads;
    // Tells the decoder to expect the older encoding (Esc [ M and three bytes).
    bool old_mouse;
    std::vector<MouseEvent> mouse;
    // Compared even where it is empty: that is what shows no byte of a report was typed.
    Keys keys;
};

// SGR reports count from 1 and name the column first: 0;11;4 is button 1 at row 3, column 10.
// Codes 1 and 2 are buttons 2 and 3, and the 16 for Ctrl is ignored. Numbers are held to 99999
// before 1 is taken off, hence 99998, while a 0 becomes -1.
TEST(TerminalInput, MouseReportsAreSwallowedWholeAndNeverTyped) {
    Utf8Locale utf8;
    using A = MouseAction;
    // In the older encoding 32 is taken from the code byte and 33 from column and row. In the
    // drag, '@' (64) gives code 32, '#' (35) column 2 and '"' (34) row 1. 0xFF gives 222, and
    // 0x01, which would fall below zero, gives 0.
    const MouseCase cases[] = {
        {"SGR press and release", {{"\033[<0;11;4M\033[<0;11;4m", 0}}, false,
         {{A::press, 1, 3, 10}, {A::release, 1, 3, 10}}, {}},
        {"SGR right button, middle button", {{"\033[<2;1;1M\033[<1;2;2M", 0}}, false,
         {{A::press, 3, 0, 0}, {A::press, 2, 1, 1}}, {}},
        {"SGR motion without a button (all-motion mode)", {{"\033[<35;21;11M", 0}}, false, {{A::motion, 0, 10, 20}}, {}},
        {"SGR drag", {{"\033[<32;5;3M", 0}}, false, {{A::motion, 0, 2, 4}}, {}},
        {"SGR with Ctrl held", {{"\033[<16;5;3M", 0}}, false, {{A::press, 1, 2, 4}}, {}},
        {"SGR wheel moves the pointer only", {{"\033[<64;5;3M", 0}}, false, {{A::motion, 0, 2, 4}}, {}},
        {"SGR split over three reads", {{"\033[", 0}, {"<0;11", 5 * kMs}, {";4M", 10 * kMs}}, false,
         {{A::press, 1, 3, 10}}, {}},
        {"SGR among keys", {{"a\033[<0;1;1M\033OBb", 0}}, false, {{A::press, 1, 0, 0}}, {kA, pc::key::Down, kB}},
        {"SGR with huge numbers", {{"\033[<0;99999999999999;2147483648M", 0}}, false, {{A::press, 1, 99998, 99998}}, {}},
        {"SGR row 0 (out of range)", {{"\033[<0;0;0M", 0}}, false, {{A::press, 1, -1, -1}}, {}},
        {"SGR broken off: dropped, never typed", {{"\033[<0;10;1", 0}, {"x", kDelay + kMs}}, false, {}, {kX}},
        {"SGR ended by another final byte: dropped whole", {{"\033[<0;1x", 0}}, false, {}, {}},
        {"SGR broken by a control: the control counts", {{"\033[<0;1\r", 0}}, false, {}, {pc::key::Enter}},
        {"SGR broken by an Esc: the key after it counts", {{"\033[<0;1\033OA", 0}}, false, {}, {pc::key::Up}},
        {"SGR with too few numbers", {{"\033[<0;1M", 0}}, false, {}, {}},
        {"SGR that never ends", {{"\033[<" + std::string(100, '1'), 0}}, false, {}, {}},
        {"SGR too long for a report, its end dropped with it", {{"\033[<" + std::string(100, '1') + ";2;3M" "a", 0}},
         false, {}, {kA}},
        {"SGR too long for a report, the rest of it in the next read",
         {{"\033[<" + std::string(100, '7'), 0}, {"777;8M" "a", 1 * kMs}}, false, {}, {kA}},
        {"SGR with numbers of twenty digits", {{"\033[<0;99999999999999999999;99999999999999999999M", 0}}, false,
         {{A::press, 1, 99998, 99998}}, {}},
        {"older encoding: press, drag, release", {{"\033[M !!\033[M@#\"\033[M##\"", 0}}, true,
         {{A::press, 1, 0, 0}, {A::motion, 0, 1, 2}, {A::release, 0, 1, 2}}, {}},
        {"older encoding split", {{"\033[M", 0}, {" ", 5 * kMs}, {"!!", 10 * kMs}}, true, {{A::press, 1, 0, 0}}, {}},
        {"older encoding with bytes beyond 0x7F", {{"\033[M \xFF\xFF", 0}}, true, {{A::press, 1, 222, 222}}, {}},
        {"older encoding broken off", {{"\033[M ", 0}, {"a", kDelay + kMs}}, true, {}, {kA}},
        {"older encoding at a coordinate below its offset", {{std::string("\033[M \x01\x01"), 0}}, true,
         {{A::press, 1, 0, 0}}, {}},
    };
    for (const MouseCase& c : cases) {
        const Decoded d = decode(c.reads, c.old_mouse);
        EXPECT_EQ(d.mouse, c.mouse) << c.what;
        EXPECT_EQ(d.keys, c.keys) << c.what;
    }
}

TEST(TerminalInput, AFloodInOneReadIsDecodedWhole) {
    Utf8Locale utf8;
    std::string flood;
    // Even turns add a motion report and odd ones an Up key, so 20000 turns make 10000 of each.
    for (int i = 0; i < 20000; ++i) flood += i % 2 ? "\033OA" : "\033[<35;10;10M";
    TerminalInput in(xterm_keys(), false);
    // No idle() follows: complete sequences must come out of feed() itself, without waiting for a
    // delay.
    in.feed(flood, 0);
    EXPECT_EQ(in.take_keys().size(), 10000u);
    EXPECT_EQ(in.take_mouse().size(), 10000u);
    EXPECT_EQ(in.deadline_us(), INT64_MAX) << "nothing left held";
}

TEST(KeyStrings, TheLongestWholeStringAndWhetherMoreCouldMakeALongerOne) {
    // For a string added twice the first name stays, and an empty string is not taken, or it would
    // match any input.
    KeyStrings k;
    k.add("\033[1", "short");
    k.add("\033[1;5A", "long");
    k.add("\033OA", "up");
    k.add("\033OA", "second name, ignored");
    k.add("", "empty, ignored");
    struct Case {
        std::string bytes;
        // Length of the longest added string that the bytes begin with; 0, with an empty name, if
        // there is none.
        std::size_t length;
        std::string name;
        // True only if all the bytes given are the start of a longer added string. Esc [ 1 could
        // still become Esc [ 1 ; 5 A, but Esc [ 1 x cannot, though both match "short".
        bool could_grow;
    } cases[] = {
        {"\033OA", 3, "up", false},
        {"\033OAxyz", 3, "up", false},
        {"\033O", 0, "", true},
        {"\033", 0, "", true},
        {"\033[1", 3, "short", true},
        {"\033[1;5", 3, "short", true},
        {"\033[1;5A", 6, "long", false},
        {"\033[1x", 3, "short", false},
        {"\033[2", 0, "", false},
        {"a", 0, "", false},
        {"", 0, "", false},
    };
    // Again and again: the later passes find the strings read whole among
    // the ones matched last, and must find what the search found.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Case& c : cases) {
            const auto m = k.match(c.bytes);
            EXPECT_EQ(m.length, c.length) << pass << " " << c.bytes.substr(1);
            EXPECT_EQ(std::string(m.name), c.name) << pass << " " << c.bytes.substr(1);
            EXPECT_EQ(m.could_grow, c.could_grow) << pass << " " << c.bytes.substr(1);
        }
    }
}

// A string added after others were matched moves the entries behind it:
// what was matched before is still found, by its own name.
TEST(KeyStrings, MatchesAfterAStringIsAddedBeforeThem) {
    KeyStrings k;
    k.add("\033OA", "up");
    k.add("\033OB", "down");
    // Both strings are matched in turn before anything is added, so whatever match() remembers of
    // them is in place when the entries move.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(k.match(i % 2 ? "\033OB" : "\033OA").length, 3u);
    // '@' (0x40) sorts just before 'A' (0x41), so this one goes in front of both strings already
    // matched.
    k.add("\033O@", "before both");
    k.add("\033OAB", "up, longer");
    EXPECT_EQ(std::string(k.match("\033OA").name), "up");
    EXPECT_TRUE(k.match("\033OA").could_grow) << "a longer string now begins with it";
    EXPECT_EQ(std::string(k.match("\033OB").name), "down");
    EXPECT_EQ(std::string(k.match("\033O@").name), "before both");
    // Five strings in turn: more than are kept, each still found.
    const char* const five[] = {"\033OA", "\033OB", "\033O@", "\033OAB", "\033OA"};
    // The whole length is expected each time: Esc O A B must give 4, not the 3 of the shorter
    // string it begins with.
    for (int round = 0; round < 3; ++round)
        for (const char* bytes : five) EXPECT_EQ(k.match(bytes).length, std::string(bytes).size()) << bytes + 1;
}

}  // namespace
