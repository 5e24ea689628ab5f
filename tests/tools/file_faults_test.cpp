// The file utilities when the system fails them: a full disk, a failing
// read, a failing close, names that cannot be opened. Each failure is told
// and never taken for success.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console/console.h"
#include "platform/runtime/system_calls.h"
#include "tests/platform/runtime/step_faults.h"
#include "tests/support/fake_printer.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tools/tools.h"

namespace {

using pc::sys::Step;
using test::Session;
using test::StepFault;

// Looks for the text anywhere on the screen, so the table below need not know on which row a
// message lands. Rows are searched one by one, so a message that wraps onto a second row would not
// be found.
bool screen_has(const std::string& text) {
    for (int r = 0; r < pc::kRows; ++r)
        if (Session::row_text(r).find(text) != std::string::npos) return true;
    return false;
}

class FileFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::clrscr();
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a test body opens it.
        std::ofstream("in.txt", std::ios::binary) << "line one\r\nline two\r\n";
    }
    Session session;
    test::TempDir dir;
};

TEST_F(FileFaultsTest, EveryFailureIsToldAndNotSuccess) {
    struct Case {
        const char* name;
        Step step;
        // Picks which call of the step fails, counted from 1. In fcopy the second open is that of
        // the second file, and the second close is that of the copy.
        int occurrence;
        int error;
        // A lambda without captures converts to a plain function pointer, which is why each row
        // writes its file names out inside the lambda.
        int (*run)();
        int result;
        const char* told;
        int keys;  // keys the run takes: its typing and its waits
    } cases[] = {
        {"fcreate, disk full", Step::write, 1, ENOSPC, [] { return fcreate("out.txt"); }, 0, "Cannot Write File!!!", 7},
        {"fcreate, close fails", Step::close, 1, EIO, [] { return fcreate("out.txt"); }, 0, "Cannot Write File!!!", 7},
        {"fcreate, cannot open", Step::open, 1, EACCES, [] { return fcreate("out.txt"); }, 0, "Cannot Open File!!!", 1},
        {"fdisplay, read fails", Step::read, 1, EIO, [] { return fdisplay("in.txt"); }, 0, "CANNOT READ FILE", 0},
        {"fdisplay, cannot open", Step::open, 1, EACCES, [] { return fdisplay("in.txt"); }, 0, "CANNOT OPEN FILE", 0},
        {"binfdisplay, read fails", Step::read, 1, EIO, [] { return binfdisplay("in.txt"); }, 0,
         "Error in Reading File", 1},
        {"binfdisplay, cannot open", Step::open, 1, EACCES, [] { return binfdisplay("in.txt"); }, 0,
         "Error in Opening File", 1},
        {"fcopy, disk full", Step::write, 1, ENOSPC, [] { return fcopy("in.txt", "out.txt"); }, 0,
         "Can't Write Sourse File!!!", 1},
        {"fcopy, read fails", Step::read, 1, EIO, [] { return fcopy("in.txt", "out.txt"); }, 0,
         "Can't Read Target File!!!", 1},
        {"fcopy, the copy's close fails", Step::close, 2, EIO, [] { return fcopy("in.txt", "out.txt"); }, 0,
         "Can't Write Sourse File!!!", 1},
        {"fcopy, first cannot open", Step::open, 1, EACCES, [] { return fcopy("in.txt", "out.txt"); }, 0,
         "Can't Open Target File!!!", 1},
        {"fcopy, second cannot open", Step::open, 2, EACCES, [] { return fcopy("in.txt", "out.txt"); }, 0,
         "Can't Open Sourse File!!!", 1},
        {"fprint, read fails", Step::read, 1, EIO, [] { return fprint("in.txt"); }, 0, "CANNOT READ FILE!!!", 0},
        {"fprint, the printer refuses a write", Step::write, 1, EIO, [] { return fprint("in.txt"); }, 0,
         "Printer Not Ready: cannot send to the printer", 1},
        {"fprint, cannot open", Step::open, 1, EACCES, [] { return fprint("in.txt"); }, 0, "CANNOT OPEN FILE!!!", 0},
    };
    test::FakePrinter lp{dir.path()};
    for (const Case& c : cases) {
        pc::clrscr();
        // Takes away what an earlier row left, so each fcreate and fcopy row starts with no second
        // file. Removing a missing file is no error.
        std::filesystem::remove("out.txt");
        session.keys().type("abc\r\x1a\r").type("k");  // fcreate's input, then a key for a wait
        // Counted after the typing is queued, so the difference taken after the run is what that
        // run consumed.
        const std::size_t before = session.keys().keys_left();
        int result;
        {
            // The inner block ends the fault's scope before the checks and before the next row
            // prepares its files, which need working system calls.
            StepFault fault(c.step, c.occurrence, c.error);
            result = c.run();
            // Guards the table itself: a run that never reached the chosen call, or failed for
            // another reason, must not pass as a handled fault.
            EXPECT_TRUE(fault.fired()) << c.name;
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_TRUE(screen_has(c.told)) << c.name;
        // Seven keys are the six of "abc", Enter, Ctrl+Z, Enter plus the 'k' for the wait. When
        // fcreate cannot open its file it takes one key, the 'a', as its wait, and the other six
        // are drained below.
        EXPECT_EQ(before - session.keys().keys_left(), static_cast<std::size_t>(c.keys)) << c.name;
        while (session.keys().keys_left() > 0) pc::getch();  // what the run left
    }
}

}  // namespace
