// The file utilities: what they write to files, the printer and the screen,
// the text-stream rules, their waits, and every way they can fail.
#include "tools/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "tests/support/fake_printer.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tools/tools.h"

namespace {

using test::Session;

// Binary mode keeps carriage returns and Ctrl+Z visible to the comparisons. A missing file gives
// an empty string just as an empty file does, so tests that care about existence must ask the file
// system.
std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Creates the file or replaces its content. The temporary stream closes at the end of the
// statement, so the bytes are there when the utility under test opens the file.
void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// Every character of the screen, row after row, one line per row with the
// trailing blanks dropped.
std::string screen_text() {
    std::string out;
    for (int r = 0; r < pc::kRows; ++r) {
        std::string row = Session::row_text(r);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
        // is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Clears the screen before each test, since many checks name exact rows and columns and count
    // from an empty screen with the cursor at the top.
    void SetUp() override { pc::clrscr(); }
    Session session;
    test::TempDir dir;
};

// fcreate ---------------------------------------------------------------

TEST_F(FileUtilsTest, FcreateStoresTypedLinesUntilCtrlZ) {
    // The end mark takes effect at Enter, and until then it can be edited like another character.
    // In "ab", Ctrl+Z, two Backspaces, "c" the mark and the 'b' go, which leaves "ac"; the next
    // line keeps the 'd' before its mark and gets no line end.
    struct Case {
        const char* name;
        std::string typed;
        std::string file;
    } cases[] = {
        {"lines", "first line\rsecond\r\x1a\r", "first line\r\nsecond\r\n"},
        {"Ctrl+Z first", "\x1a\r", ""},
        {"Ctrl+Z inside a line keeps what came before it", "ab\x1a" "cd\r", "ab"},
        {"Backspace edits", "abx\bc\r\x1a\r", "abc\r\n"},
        {"Backspace over the end mark", "ab\x1a\b\bc\rd\x1a\r", "ac\r\nd"},
        {"Ctrl+D ends it too", "ab\r\x04\r", "ab\r\n"},
        {"an empty line", "\r\x1a\r", "\r\n"},
    };
    for (const Case& c : cases) {
        session.keys().type(c.typed);
        EXPECT_EQ(fcreate("typed.txt"), 1) << c.name;
        // All rows write the same file, so each one also relies on fcreate dropping the text of
        // the row before.
        EXPECT_EQ(read_file("typed.txt"), c.file) << c.name;
        EXPECT_EQ(session.keys().keys_left(), 0u) << c.name;
    }
}

TEST_F(FileUtilsTest, FcreateKeepsALineLongerThanItsPieceAndEchoesIt) {
    std::string line;
    // The 17 extra letters make the length no multiple of the piece for sizes above 17, so a
    // partly filled last piece is covered. Running through the alphabet makes a wrong order of
    // letters show.
    for (int k = 0; k < 3 * kLinePiece + 17; ++k) line += static_cast<char>('a' + k % 26);
    session.keys().type(line + "\r\x1a\r");
    ASSERT_EQ(fcreate("long.txt"), 1);
    EXPECT_EQ(read_file("long.txt"), line + "\r\n");
    EXPECT_NE(screen_text().find("Data Input:"), std::string::npos);
    EXPECT_NE(screen_text().find("^Z"), std::string::npos) << "the end mark is echoed";
}

TEST_F(FileUtilsTest, FcreateEmptiesAnExistingFile) {
    // The old content is far longer than the new, so a file overwritten without being emptied
    // would keep a tail of 'o'.
    write_file("old.txt", std::string(1000, 'o'));
    session.keys().type("new\r\x1a\r");
    ASSERT_EQ(fcreate("old.txt"), 1);
    EXPECT_EQ(read_file("old.txt"), "new\r\n");
}

TEST_F(FileUtilsTest, FcreateThatCannotOpenTellsWaitsAndReadsNoInput) {
    session.keys().type("k").type("typed\r");
    EXPECT_EQ(fcreate("no-such-dir/file.txt"), 0);
    EXPECT_EQ(Session::row_text(2).substr(0, 19), "Cannot Open File!!!");
    EXPECT_EQ(Session::row_text(4).substr(0, 16), "Press Any Key...");
    EXPECT_EQ(session.keys().keys_left(), 6u) << "one key for the wait, none for input";
}

// fdisplay --------------------------------------------------------------

TEST_F(FileUtilsTest, FdisplayShowsTextWithoutCarriageReturnsUpToCtrlZ) {
    // 0xFF is a trap for text loops: held in a signed char it equals the usual EOF value of -1,
    // yet it must be shown as a character. The Ctrl+Z after it is the real end.
    write_file("show.txt", "one\r\ntw\xFFo\r\n\x1Ahidden");
    EXPECT_EQ(fdisplay("show.txt"), 1);
    // Four rows, the first of them empty, plus 21 blank ones make up the 25 rows of the screen.
    // Comparing all of it proves that nothing after Ctrl+Z was shown.
    EXPECT_EQ(screen_text(), "\nContent of File show.txt:\none\ntw\xFFo\n" + std::string(21, '\n'));
}

TEST_F(FileUtilsTest, FdisplayOfAMissingFileTellsWithoutWaiting) {
    session.keys().type("k");
    EXPECT_EQ(fdisplay("missing.txt"), 0);
    EXPECT_EQ(Session::row_text(1).substr(0, 28), "Content of File missing.txt:");
    EXPECT_EQ(Session::row_text(3).substr(0, 33), "                CANNOT OPEN FILE ");
    EXPECT_EQ(session.keys().keys_left(), 1u);
}

// binfdisplay -----------------------------------------------------------

TEST_F(FileUtilsTest, BinfdisplayReadsAsTextInBlocks) {
    struct Case {
        const char* name;
        std::string file;
        std::string row0;
    } cases[] = {
        {"empty", "", ""},
        {"513 bytes", std::string(512, 'a') + "b", std::string(80, 'a')},
        {"carriage returns dropped, Ctrl+Z ends", "ab\r\rc\x1Ahidden", "abc"},
    };
    for (const Case& c : cases) {
        pc::clrscr();
        write_file("bin.dat", c.file);
        // The result is 0 here and also when the file is missing, so a caller cannot tell the two
        // apart by it; the message on the screen does.
        EXPECT_EQ(binfdisplay("bin.dat"), 0) << c.name;
        std::string row0 = Session::row_text(0);
        row0.erase(row0.find_last_not_of(' ') + 1);
        EXPECT_EQ(row0, c.row0) << c.name;
    }
    // The 513th byte lands after the 512 of the first block.
    EXPECT_EQ(Session::cursor().row, 0);
    write_file("bin.dat", std::string(512, 'a') + "b");
    pc::clrscr();
    binfdisplay("bin.dat");
    // 512 = 6 * 80 + 32, so the byte after the first block belongs at row 6, column 32, both
    // counted from 0.
    EXPECT_EQ(Session::ch(6, 32), 'b');
}

TEST_F(FileUtilsTest, BinfdisplayPausesAtTheBottomRightCellAndGoesOnAtTheTop) {
    // The 'x' fill 24 whole rows and 79 cells of the last one, which brings the cursor to the
    // bottom right cell. The pause comes there, before 'y' and 'z' are shown at the top.
    write_file("full.dat", std::string(24 * 80 + 79, 'x') + "yz");
    session.keys().type("k");
    EXPECT_EQ(binfdisplay("full.dat"), 0);
    EXPECT_EQ(session.keys().keys_left(), 0u) << "one pause";
    EXPECT_EQ(Session::text(0, 0, 3), "yzx") << "over what the screen held";
    EXPECT_EQ(Session::text(24, 0, 16), "Press Any Key...");
}

TEST_F(FileUtilsTest, BinfdisplayWithShortLinesNeverPauses) {
    std::string lines;
    for (int k = 0; k < 300; ++k) lines += "line " + std::to_string(k) + "\n";
    write_file("short.dat", lines);
    session.keys().type("k");
    binfdisplay("short.dat");
    EXPECT_EQ(session.keys().keys_left(), 1u);
    EXPECT_EQ(Session::text(23, 0, 8), "line 299");
}

TEST_F(FileUtilsTest, BinfdisplayOfAMissingFileTellsAndWaits) {
    session.keys().type("k");
    EXPECT_EQ(binfdisplay("missing.dat"), 0);
    EXPECT_EQ(Session::text(0, 0, 21), "Error in Opening File");
    EXPECT_EQ(Session::text(1, 0, 16), "Press Any Key...");
    EXPECT_EQ(session.keys().keys_left(), 0u);
}

// fcopy -----------------------------------------------------------------

TEST_F(FileUtilsTest, FcopyMakesAnExactCopy) {
    std::string bytes;
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once. With the
    // Ctrl+Z in the tail this shows that fcopy, unlike fdisplay, applies no text rules.
    for (int k = 0; k < 5000; ++k) bytes += static_cast<char>(k * 7 % 256);
    bytes += "\r\n\x1A tail";
    struct Case {
        const char* name;
        std::string old_second;  // "" = missing
    } cases[] = {{"new file", ""}, {"longer old file", std::string(20000, 'o')}, {"shorter old file", "old"}};
    // The 20000 bytes of the longer old file exceed the 5008 copied, so its rest has to be cut off
    // for the comparison to hold.
    for (const Case& c : cases) {
        std::filesystem::remove("copy.dat");
        if (!c.old_second.empty()) write_file("copy.dat", c.old_second);
        write_file("orig.dat", bytes);
        EXPECT_EQ(fcopy("orig.dat", "copy.dat"), 1) << c.name;
        EXPECT_EQ(read_file("copy.dat"), bytes) << c.name;
        EXPECT_EQ(read_file("orig.dat"), bytes) << c.name;
    }
}

TEST_F(FileUtilsTest, FcopyToADeviceWritesItAsItIs) {
    write_file("orig.dat", "bytes");
    EXPECT_EQ(fcopy("orig.dat", "/dev/null"), 1);
}

TEST_F(FileUtilsTest, FcopyWithTheFirstFileMissingCreatesNothing) {
    session.keys().type("k");
    EXPECT_EQ(fcopy("missing.dat", "copy.dat"), 0);
    EXPECT_FALSE(std::filesystem::exists("copy.dat"));
    // "Target" in these messages stands for the first argument, the file read, and "Sourse" for
    // the second, the file written.
    EXPECT_EQ(Session::text(1, 0, 25), "Can't Open Target File!!!");
    EXPECT_EQ(session.keys().keys_left(), 0u);
}

TEST_F(FileUtilsTest, FcopyWithASecondFileThatCannotBeOpenedTells) {
    write_file("orig.dat", "abc");
    session.keys().type("k");
    EXPECT_EQ(fcopy("orig.dat", "no-such-dir/copy.dat"), 0);
    EXPECT_EQ(Session::text(1, 0, 25), "Can't Open Sourse File!!!");
    EXPECT_EQ(session.keys().keys_left(), 0u);
}

// These first files open on Linux but refuse to be read, so the failure comes after a successful
// open. The second file must not have been created or emptied by then, which is why its old
// content is compared in full.
TEST_F(FileUtilsTest, FcopyOfAFirstFileThatCannotBeReadLeavesTheSecondAlone) {
    std::filesystem::create_directory("adir");
    std::string old_copy;
    for (int k = 0; k < 16000; ++k) old_copy += static_cast<char>('a' + k % 26);
    struct Case {
        const char* name;
        const char* first;
        bool second_exists;
    } cases[] = {
        {"a directory onto a file", "adir", true},
        {"a kernel file that refuses reads onto a file", "/proc/self/mem", true},
        {"a directory onto no file", "adir", false},
    };
    for (const Case& c : cases) {
        pc::clrscr();
        std::filesystem::remove("copy.dat");
        if (c.second_exists) write_file("copy.dat", old_copy);
        session.keys().type("k");
        EXPECT_EQ(fcopy(c.first, "copy.dat"), 0) << c.name;
        EXPECT_EQ(Session::text(1, 0, 25), "Can't Read Target File!!!") << c.name;
        EXPECT_EQ(session.keys().keys_left(), 0u) << c.name;
        if (c.second_exists) EXPECT_EQ(read_file("copy.dat"), old_copy) << c.name;
        else EXPECT_FALSE(std::filesystem::exists("copy.dat")) << c.name;
    }
}

TEST_F(FileUtilsTest, FcopyRefusesToCopyAFileOntoItself) {
    const std::string bytes = "precious\r\n";
    write_file("self.dat", bytes);
    std::filesystem::create_directory("sub");
    // A hard link has its own name and no link to resolve, so comparing path texts could not
    // discover that it is the same file.
    std::filesystem::create_hard_link("self.dat", "hard.dat");
    std::filesystem::create_symlink("self.dat", "soft.dat");
    const std::string absolute = (std::filesystem::current_path() / "self.dat").string();
    // The last pointer refers into absolute, which therefore has to outlive the array.
    const char* names[] = {"self.dat", "./self.dat", "sub/../self.dat", "hard.dat", "soft.dat", absolute.c_str()};
    for (const char* name : names) {
        pc::clrscr();
        session.keys().type("k");
        EXPECT_EQ(fcopy("self.dat", name), 0) << name;
        // Opening the second name for writing with truncation would have emptied the first file
        // too, so the content is checked and not just the refusal.
        EXPECT_EQ(read_file("self.dat"), bytes) << name;
        EXPECT_EQ(Session::text(1, 0, 32), "Can't Copy A File Onto Itself!!!") << name;
        EXPECT_EQ(session.keys().keys_left(), 0u) << name;
    }
}

// fprint ----------------------------------------------------------------

class FprintTest : public FileUtilsTest {
protected:
    // Members of the base fixture are built before this one, so dir already exists when its path
    // is taken.
    test::FakePrinter lp{dir.path()};
};

TEST_F(FprintTest, SendsTextWithoutCarriageReturnsPausingEveryFiftyLines) {
    std::string file, printed;
    for (int k = 0; k < 120; ++k) {
        file += "line " + std::to_string(k) + "\r\n";
        printed += "line " + std::to_string(k) + "\n";
    }
    // The 0xFF must reach the printer as a character and the text after Ctrl+Z must not. This last
    // piece has no line end, so it must be sent without one.
    file += "\xFF last\x1A never";
    printed += "\xFF last";
    write_file("print.txt", file);
    // The pauses take '1' and '2', and 'x' must be left: 120 lines hold two full fifties, and the
    // end of the text brings no pause.
    session.keys().type("12x");
    EXPECT_EQ(fprint("print.txt"), 1);
    EXPECT_EQ(session.keys().keys_left(), 1u) << "two pauses: after the 50th and the 100th line end";
    // The pauses must not split the output into several jobs. A fatal check, since the lines below
    // ask for job 0.
    ASSERT_EQ(lp.jobs(), 1);
    EXPECT_EQ(lp.job(0), printed);
    EXPECT_EQ(lp.arguments(0), "-s");
    EXPECT_NE(screen_text().find("Place Next Sheet And Press Any Key..."), std::string::npos);
}

TEST_F(FprintTest, MissingFileReturnsZeroWithoutWaiting) {
    session.keys().type("k");
    EXPECT_EQ(fprint("missing.txt"), 0);
    EXPECT_EQ(Session::text(1, 0, 35), "                CANNOT OPEN FILE!!!");
    EXPECT_EQ(session.keys().keys_left(), 1u);
    EXPECT_EQ(lp.jobs(), 0);
}

TEST_F(FprintTest, APrinterThatCannotBeReachedIsToldAndNotSuccess) {
    write_file("print.txt", "hello\n");
    struct Case {
        const char* name;
        const char* command;
        int status;
        const char* told;
    } cases[] = {
        {"lp fails", nullptr, 1, "Printer Not Ready: lp -s ended with status 1"},
        {"no such command", "no-such-lp", 0, "Printer Not Ready: cannot start no-such-lp"},
    };
    for (const Case& c : cases) {
        pc::clrscr();
        // Nothing in the loop puts the variable back, so a row that names a command has to come
        // after those that rely on the fake printer.
        if (c.command) setenv("FIFTEEN_PRINTER", c.command, 1);
        lp.exit_status(c.status);
        session.keys().type("k");
        EXPECT_EQ(fprint("print.txt"), 0) << c.name;
        EXPECT_NE(screen_text().find(c.told), std::string::npos) << c.name << "\n" << screen_text();
        // Unlike a missing file, a printer failure waits for a key, so the 'k' must be gone.
        EXPECT_EQ(session.keys().keys_left(), 0u) << c.name;
    }
}

}  // namespace
