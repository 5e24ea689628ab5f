#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/key_codes.h"

namespace {

using pc::terminal::KeyDecoder;
using Keys = std::vector<std::uint16_t>;

constexpr std::int64_t kMs = 1000;
constexpr std::int64_t kDelay = pc::terminal::kEscDelayUs;

// Feeds bytes as the terminal library hands over characters it did not
// match to a function key, the first at start_us and each next one gap_us
// later, then lets the Esc delay run out; returns the key words.
Keys decode_bytes(KeyDecoder& d, const std::string& bytes, std::int64_t start_us = 0, std::int64_t gap_us = 0) {
    std::int64_t t = start_us;
    for (char c : bytes) {
        d.character(static_cast<unsigned char>(c), t);
        t += gap_us;
    }
    d.idle(t + kDelay);
    return d.take_keys();
}

// A key of a terminal family: the terminfo capability, the bytes that
// terminal sends for it (infocmp -1 <term>), the PC key word.
struct FamilyKey {
    const char* capability;
    const char* bytes;
    std::uint16_t word;
};

struct Family {
    const char* term;
    std::vector<FamilyKey> keys;
};

const std::vector<Family>& families() {
    using namespace pc::key;
    static const std::vector<Family> all = {
        {"xterm-256color",
         {{"kcuu1", "\033OA", Up}, {"kcud1", "\033OB", Down}, {"kcub1", "\033OD", Left},
          {"kcuf1", "\033OC", Right}, {"kf1", "\033OP", F1}, {"kf2", "\033OQ", F2},
          {"kf3", "\033OR", F3}, {"kf4", "\033OS", F4}, {"kf5", "\033[15~", F5},
          {"kf10", "\033[21~", F10}, {"kf12", "\033[24~", 0x8600}, {"khome", "\033OH", Home},
          {"kend", "\033OF", End}, {"kich1", "\033[2~", Ins}, {"kdch1", "\033[3~", Del},
          {"kpp", "\033[5~", PgUp}, {"knp", "\033[6~", PgDn}, {"kcbt", "\033[Z", 0x0F00},
          {"kent", "\033OM", Enter}, {"kbs", "\177", Backspace}}},
        {"screen",
         {{"kcuu1", "\033OA", Up}, {"kcud1", "\033OB", Down}, {"kcub1", "\033OD", Left},
          {"kcuf1", "\033OC", Right}, {"kf1", "\033OP", F1}, {"kf4", "\033OS", F4},
          {"kf5", "\033[15~", F5}, {"khome", "\033[1~", Home}, {"kend", "\033[4~", End},
          {"kdch1", "\033[3~", Del}, {"kcbt", "\033[Z", 0x0F00}, {"kbs", "\177", Backspace}}},
        {"tmux-256color",
         {{"kcuu1", "\033OA", Up}, {"kcud1", "\033OB", Down}, {"kcub1", "\033OD", Left},
          {"kcuf1", "\033OC", Right}, {"kf1", "\033OP", F1}, {"kf3", "\033OR", F3},
          {"kf5", "\033[15~", F5}, {"khome", "\033[1~", Home}, {"kend", "\033[4~", End},
          {"knp", "\033[6~", PgDn}, {"kbs", "\177", Backspace}}},
        {"linux",
         {{"kcuu1", "\033[A", Up}, {"kcud1", "\033[B", Down}, {"kcub1", "\033[D", Left},
          {"kcuf1", "\033[C", Right}, {"kf1", "\033[[A", F1}, {"kf2", "\033[[B", F2},
          {"kf3", "\033[[C", F3}, {"kf4", "\033[[D", F4}, {"kf5", "\033[[E", F5},
          {"kf6", "\033[17~", F6}, {"khome", "\033[1~", Home}, {"kend", "\033[4~", End},
          {"kdch1", "\033[3~", Del}, {"kcbt", "\033\t", 0x0F00}, {"kbs", "\177", Backspace}}},
    };
    return all;
}

// What curses passes on when it does not match a sequence itself (TERM
// names another terminal, or the sequence came in pieces on a slow line):
// each family's keys still become one PC key, and a lone Esc stays Esc.
TEST(KeyDecoder, EveryTerminalFamilysKeysAsOneKey) {
    for (const Family& family : families()) {
        for (const FamilyKey& key : family.keys) {
            SCOPED_TRACE(std::string(family.term) + " " + key.capability);
            KeyDecoder whole;
            EXPECT_EQ(decode_bytes(whole, key.bytes), Keys{key.word}) << "sent at once";
            KeyDecoder pieces;
            EXPECT_EQ(decode_bytes(pieces, key.bytes, 0, kDelay / 3), Keys{key.word}) << "in pieces";
            KeyDecoder after_esc;  // the key just after the delay of an Esc that stood alone
            after_esc.character(27, 0);
            EXPECT_EQ(decode_bytes(after_esc, key.bytes, kDelay + kMs), (Keys{pc::key::Esc, key.word}));
        }
        SCOPED_TRACE(family.term);
        KeyDecoder lone;
        lone.character(27, 0);
        lone.idle(kDelay - 1);
        EXPECT_TRUE(lone.take_keys().empty()) << "an Esc is held for its delay";
        lone.idle(kDelay);
        EXPECT_EQ(lone.take_keys(), Keys{pc::key::Esc}) << "and let go when it is over";
    }
}

TEST(KeyDecoder, EscIsLetGoWithinAFewTensOfMilliseconds) {
    KeyDecoder d;  // the delay the terminal uses unless the user set ESCDELAY
    d.character(27, 1000 * kMs);
    EXPECT_LE(d.deadline_us(), 1000 * kMs + 50 * kMs);
    EXPECT_GE(d.deadline_us(), 1000 * kMs + 10 * kMs) << "too short a delay splits sequences";
    d.idle(1000 * kMs + 50 * kMs);
    EXPECT_EQ(d.take_keys(), Keys{pc::key::Esc});
    EXPECT_EQ(d.deadline_us(), INT64_MAX) << "nothing held, nothing to wait for";
}

struct EscCase {
    const char* what;
    std::string bytes;
    std::int64_t gap_us;  // between the bytes
    Keys keys;
};

TEST(KeyDecoder, WhatFollowsAnEsc) {
    const EscCase cases[] = {
        // Alt with a letter: its scan code, character 0 (Alt+Y and Alt+y alike)
        {"Alt+y", "\033y", 0, {0x1500}},
        {"Alt+Y", "\033Y", 0, {0x1500}},
        {"Alt+y typed slowly, within the delay", "\033y", kDelay - 1, {0x1500}},
        {"Esc, then y after the delay", "\033y", kDelay, {pc::key::Esc, 0x1579}},
        // the digit row has Alt codes of its own
        {"Alt+1", "\0331", 0, {0x7800}},
        {"Alt+0", "\0330", 0, {0x8100}},
        {"Alt+=", "\033=", 0, {0x8300}},
        {"Alt+[ alone", "\033[", 0, {0x1A00}},
        {"Alt+O alone", "\033O", 0, {0x1800}},
        {"Alt+[ then Enter", "\033[\r", 0, {0x1A00, pc::key::Enter}},
        {"Esc Esc", "\033\033", 0, {pc::key::Esc, pc::key::Esc}},
        {"Esc then Enter", "\033\r", 0, {pc::key::Esc, pc::key::Enter}},
        {"Esc then a letter beyond ASCII", "\033\xE9", 0, {pc::key::Esc, 0x0082}},
        {"a sequence broken off is dropped", "\033[1;", 0, {}},
        {"Alt+y between letters", "a\033yb", 0, {0x1E61, 0x1500, 0x3062}},
    };
    for (const EscCase& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decode_bytes(d, c.bytes, 0, c.gap_us), c.keys) << c.what;
    }
}

TEST(KeyDecoder, AFunctionKeyAfterAnEscLetsTheEscGo) {
    KeyDecoder d;
    d.character(27, 0);
    d.named_key("KEY_UP");
    EXPECT_EQ(d.take_keys(), (Keys{pc::key::Esc, pc::key::Up}));
    EXPECT_EQ(d.deadline_us(), INT64_MAX);
}

struct CharCase {
    const char* what;
    char32_t ch;
    Keys keys;
};

TEST(KeyDecoder, TypedCharacters) {
    const CharCase cases[] = {
        {"a letter", U'a', {0x1E61}},
        {"a capital", U'Y', {0x1559}},
        {"Enter as CR", U'\r', {pc::key::Enter}},
        {"Enter as LF", U'\n', {pc::key::Enter}},
        {"Backspace as DEL", 0x7F, {pc::key::Backspace}},
        {"Backspace as BS", 0x08, {pc::key::Backspace}},
        {"Tab", U'\t', {pc::key::Tab}},
        {"Ctrl+A", 1, {0x1E01}},
        // code page 437 holds these: typed with scan code 0
        {"e acute", U'é', {0x0082}},
        {"o umlaut", U'ö', {0x0094}},
        {"u umlaut", U'ü', {0x0081}},
        {"pound sign", U'£', {0x009C}},
        {"sharp s", U'ß', {0x00E1}},
        // code page 437 cannot hold these: refused, nothing reaches the program
        {"kanji", U'日', {}},
        {"katakana", U'テ', {}},
        {"euro sign", U'€', {}},
        {"emoji", U'\U0001F600', {}},
        // a PC graphic at a control position would type a control character
        {"smiley", U'☺', {}},
    };
    for (const CharCase& c : cases) {
        KeyDecoder d;
        d.character(c.ch, 0);
        EXPECT_EQ(d.take_keys(), c.keys) << c.what;
    }
}

// The keys taken into a vector the caller keeps: only the keys since the
// last take, whatever the vector held, and after the first takes no new
// room is made (the decoder and the caller trade the same two buffers).
TEST(KeyDecoder, KeysTakenIntoAKeptVectorReuseItsRoom) {
    KeyDecoder d;
    Keys kept{0x1111, 0x2222, 0x3333};
    d.character(U'a', 0);
    d.character(U'b', 0);
    d.take_keys(kept);
    EXPECT_EQ(kept, (Keys{0x1E61, 0x3062})) << "the old contents are dropped";
    d.take_keys(kept);
    EXPECT_TRUE(kept.empty()) << "nothing decoded since";

    std::vector<const std::uint16_t*> buffers;
    for (int i = 0; i < 6; ++i) {
        const char letter = static_cast<char>('a' + i);
        d.character(static_cast<char32_t>(letter), 0);
        d.take_keys(kept);
        ASSERT_EQ(kept, Keys{pc::key_word_for_char(static_cast<unsigned char>(letter))}) << i;
        buffers.push_back(kept.data());
    }
    EXPECT_EQ(buffers[2], buffers[4]) << "the same room comes back every other take";
    EXPECT_EQ(buffers[3], buffers[5]);
}

TEST(KeyDecoder, BackspaceEveryWayATerminalSendsIt) {
    KeyDecoder d;
    d.character(0x7F, 0);
    d.character(0x08, 0);
    d.named_key("KEY_BACKSPACE");
    EXPECT_EQ(d.take_keys(), (Keys{pc::key::Backspace, pc::key::Backspace, pc::key::Backspace}));
}

TEST(KeyDecoder, CtrlCIsAnInterruptNotAKey) {
    KeyDecoder d;
    d.character(U'a', 0);
    d.character(3, 0);
    EXPECT_TRUE(d.take_interrupt());
    EXPECT_FALSE(d.take_interrupt()) << "told once";
    EXPECT_EQ(d.take_keys(), Keys{0x1E61});
}

TEST(KeyDecoder, AltKeyWords) {
    const struct {
        char ch;
        std::uint16_t word;
    } cases[] = {{'a', 0x1E00}, {'Z', 0x2C00}, {'5', 0x7C00}, {'-', 0x8200}, {'/', 0x3500}, {' ', 0x3900},
                 {'\t', 0}, {'\x7f', 0}};
    for (const auto& c : cases) EXPECT_EQ(pc::terminal::alt_key_word(c.ch), c.word) << c.ch;
}

}  // namespace
