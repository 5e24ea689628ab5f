// The text screen's password prompt.
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard/key_codes.h"
#include "platform/console/console.h"
#include "tests/support/session.h"
#include "tests/support/writable_memory.h"
#include "tools/tools.h"

namespace {

using test::Session;

// One run of the prompt: the keys fed to it, the password it compares against, the value it must
// return and the text it must leave. shown ends in three blanks, which rule out an extra star and
// also mark where the cursor has to stand.
struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    const char* truepw;
    int result;
    const char* shown;  // the row from the prompt on
};

// Enter is mapped to its own key word; other characters go through key_word_for_char. The loop
// variable is unsigned so that a character above 127 does not turn negative on the way.
std::vector<std::uint16_t> typed(const std::string& s) {
    std::vector<std::uint16_t> out;
    for (unsigned char c : s) out.push_back(c == '\r' ? pc::key::Enter : pc::key_word_for_char(c));
    return out;
}

// Lets a case splice bare key words such as Backspace between typed pieces. The left operand is
// taken by value, so the append changes a copy.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TextPasswordTest, ComparesWhatWasTypedAndShowsOnlyStars) {
    const Case cases[] = {
        {"right", typed("s3cret\r"), "s3cret", 1, "Enter Password:******   "},
        {"wrong", typed("s3cre7\r"), "s3cret", 0, "Enter Password:******   "},
        {"case matters", typed("S3CRET\r"), "s3cret", 0, "Enter Password:******   "},
        {"a prefix is not the password", typed("s3c\r"), "s3cret", 0, "Enter Password:***   "},
        {"nor is a longer text", typed("s3crets\r"), "s3cret", 0, "Enter Password:*******   "},
        {"Backspace takes the last character back",
         typed("ab") + std::vector<std::uint16_t>{pc::key::Backspace} + typed("c\r"), "ac", 1,
         "Enter Password:**   "},
        {"Backspace with nothing stored does nothing",
         std::vector<std::uint16_t>{pc::key::Backspace, pc::key::Backspace} + typed("x\r"), "x", 1,
         "Enter Password:*   "},
        {"Enter alone matches only the empty password", typed("\r"), "", 1, "Enter Password:   "},
        {"Enter alone is not a password", typed("\r"), "x", 0, "Enter Password:   "},
        // A key without a character is two codes (0 and its scan code), two
        // stars; its 0 is a typed character, not the end of the text.
        {"an arrow key is two characters", typed("ab") + std::vector<std::uint16_t>{pc::key::Left} + typed("\r"),
         "ab", 0, "Enter Password:****   "},
        {"no password at all never matches", typed("ab\r"), nullptr, 0, "Enter Password:**   "},
    };
    for (const auto& c : cases) {
        Session session;
        for (auto k : c.keys) session.keys().key(k);
        int result = -1;
        // The prompt has to return within the keys given; asking for one more would end the script
        // instead. A failed ASSERT leaves the whole test, so the later cases do not run.
        ASSERT_FALSE(session.run([&] { result = get_pw(3, 10, c.truepw); }).script_ended) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        const std::string shown = c.shown;
        EXPECT_EQ(Session::text(3, 10, static_cast<int>(shown.size())), shown) << c.name;
        EXPECT_EQ(Session::cursor().row, 3) << c.name;
        // The label holds only a single space, so the first three blanks are those after the
        // stars. With six stars they begin at 15 + 6 = 21, which puts the cursor in column 31.
        EXPECT_EQ(Session::cursor().col, 10 + static_cast<int>(shown.find("   "))) << c.name << ": after the stars";
    }
}

// Typed as key words, one at a time, so that the text stands in writable
// memory only where the prompt keeps it.
constexpr char kTypedText[] = "Vq8-Zx3!Lm7/Pw";

TEST(TextPasswordTest, TheTypedTextDoesNotStayInMemoryAfterTheComparison) {
    const std::string_view typed_text(kTypedText);
    for (const char* truepw : {"other", kTypedText}) {
        Session session;
        for (char c : typed_text) session.keys().key(pc::key_word_for_char(static_cast<unsigned char>(c)));
        session.keys().key(pc::key::Enter);
        int result = -1;
        session.run([&] { result = get_pw(2, 0, truepw); });
        // An address comparison, enough to tell which of the two loop values this pass uses.
        EXPECT_EQ(result, truepw == kTypedText ? 1 : 0);
        EXPECT_FALSE(test::writable_memory_holds(typed_text))
            << "the typed text is still in memory (" << (result == 1 ? "right" : "wrong") << " password)";
    }
}

// Both prompts run in one session. The second matches only if nothing of the 12 characters typed
// before follows its three.
TEST(TextPasswordTest, ASecondShorterEntryIsComparedAlone) {
    Session session;
    session.keys().type("longer-entry\rabc\r");
    int first = -1, second = -1;
    session.run([&] {
        first = get_pw(0, 0, "abc");
        second = get_pw(1, 0, "abc");
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(TextPasswordTest, InputEndsByItselfAfter127Characters) {
    Session session;
    const std::string password(127, 'k');
    session.keys().type(password + "xyz\r");
    int result = -1;
    session.run([&] { result = get_pw(5, 0, password.c_str()); });
    EXPECT_EQ(result, 1);
    // 15 + 127 characters wrap onto the next row; the rest waits for the next reader.
    EXPECT_EQ(Session::text(5, 15, 65), std::string(65, '*'));
    EXPECT_EQ(Session::text(6, 0, 62), std::string(62, '*'));
    EXPECT_EQ(Session::ch(6, 62), ' ');
    int next = 0;
    // The same session still holds the unread keys. Getting 'x' here shows that the prompt took
    // exactly 127 keys and did not swallow the one after them.
    session.run([&] { next = pc::getch(); });
    EXPECT_EQ(next, 'x');
}

}  // namespace
