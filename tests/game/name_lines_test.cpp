// The lines of a listing of stored names: each name on its own line, the
// characters the console would act on shown as "?", and the lines the same
// on the screen however they fall into blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/name_lines.h"
#include "platform/console/console.h"
#include "tests/support/session.h"

namespace {

using test::Session;

struct NameCase {
    std::string name;
    std::string shown;
};

TEST(NameLinesTest, EachNameOnALineOfItsOwnWithWhatTheConsoleWouldActOnShownAsQuestionMarks) {
    const std::vector<NameCase> cases = {
        {"plain", "plain"},
        {"", ""},
        {"a\nb", "a?b"},
        {"a\rb", "a?b"},
        {"a\tb", "a?b"},
        {"a\bb", "a?b"},
        {"a\ab", "a?b"},
        {"\n\r\t\b\a", "?????"},
        {"100% %d %s", "100% %d %s"},           // no formatting either
        {"\x01\x1b\x7f\xb0\xdb\xff", "\x01\x1b\x7f\xb0\xdb\xff"},  // shown as the characters they are
        {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},  // the longest name
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        pc::gotoxy(5, 3);
        NameLines lines;
        lines.add(c.name);
        lines.print();
        EXPECT_EQ(Session::text(3, 0, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
        EXPECT_EQ(Session::cursor().row, 3);
        EXPECT_EQ(Session::cursor().col, static_cast<int>(c.shown.size()));
        EXPECT_EQ(Session::row_text(2), std::string(80, ' ')) << "the newline before the name writes nothing";
    }
}

struct Shown {
    pc::ScreenCells cells;
    int row, col;  // the cursor
    bool operator==(const Shown&) const = default;
};

// The screen after printing the lines gathered in blocks of block_bytes.
Shown shown_after(const std::vector<std::string>& names, std::size_t block_bytes) {
    Session session;
    pc::textattr(0x1E);
    NameLines lines(block_bytes);
    for (const std::string& name : names) lines.add(name);
    lines.print();
    return {Session::cells(), Session::cursor().row, Session::cursor().col};
}

TEST(NameLinesTest, BlocksOfAnySizeShowTheSameLines) {
    // More names than rows, of every length, some longer than a small block.
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back(std::string(static_cast<std::size_t>(i % 25), static_cast<char>('a' + i % 26)) + std::to_string(i));
    const Shown in_one_block = shown_after(names, 1 << 20);
    for (const std::size_t block : {1, 8, 16, 25, 26, 64, 1000}) {
        SCOPED_TRACE(block);
        EXPECT_TRUE(shown_after(names, block) == in_one_block);
    }
    // And what is there is the last names, one a row.
    Session session;
    NameLines lines(16);
    for (const std::string& name : names) lines.add(name);
    lines.print();
    for (int r = 0; r < 25; ++r) {
        const std::string& name = names[names.size() - 25 + static_cast<std::size_t>(r)];
        EXPECT_EQ(Session::text(r, 0, static_cast<int>(name.size()) + 1), name + " ") << r;
    }
}

TEST(NameLinesTest, NoNamesPrintNothing) {
    Session session;
    pc::gotoxy(7, 4);
    const pc::ScreenCells before = Session::cells();
    NameLines().print();
    EXPECT_TRUE(Session::cells() == before);
    EXPECT_EQ(Session::cursor().row, 3);
    EXPECT_EQ(Session::cursor().col, 6);
}

}  // namespace
