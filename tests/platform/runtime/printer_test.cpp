// The printer stream: "lp -s" by default through a pipe, another command or
// a device file by setting, bytes unchanged and in order, and every way the
// printer can fail told, never taken for success.
#include "platform/runtime/printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/fake_printer.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

class PrinterTest : public ::testing::Test {
protected:
    static void put(const std::string& bytes) {
        for (char c : bytes) pc::printer_put(c);
    }
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    // The zero byte is part of the string, so its length must come from size(), not from a
    // terminator.
    static std::string all_bytes() {
        std::string s;
        for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
        return s;
    }
    test::Session session;
    test::TempDir dir;
    // Members are built in the order they are declared and destroyed in reverse: lp takes its path
    // from dir, so dir has to stand before it.
    test::FakePrinter lp{dir.path()};
};

TEST_F(PrinterTest, DefaultIsLpSilentFedEveryByteUnchanged) {
    // 256 + 10 + 10000 bytes, with a zero byte, both line endings and control codes among them; a
    // text conversion anywhere on the way would change the job.
    const std::string bytes = all_bytes() + "line\nend\r\n" + std::string(10000, 'x');
    put(bytes);
    ASSERT_TRUE(pc::printer_close()) << pc::printer_error();
    ASSERT_EQ(lp.jobs(), 1);
    EXPECT_EQ(lp.arguments(0), "-s");
    EXPECT_EQ(lp.job(0), bytes);
    EXPECT_EQ(pc::printer_error(), "");
}

TEST_F(PrinterTest, FlushesHandBytesOverBeforeTheEndOneJobInAll) {
    put("sheet one\n");
    // A flush passes on what is held but leaves the command running. Were it to end the job, the
    // second sheet would arrive as job 1 and jobs() would be 2.
    ASSERT_TRUE(pc::printer_flush());
    put("sheet two\n");
    ASSERT_TRUE(pc::printer_close());
    ASSERT_EQ(lp.jobs(), 1);
    EXPECT_EQ(lp.job(0), "sheet one\nsheet two\n");
}

TEST_F(PrinterTest, NothingPrintedStartsNoJob) {
    EXPECT_TRUE(pc::printer_close());
    EXPECT_EQ(lp.jobs(), 0);
}

// No fixture here: each case builds its own session and fake printer, so jobs() counts from zero
// and job 0 belongs to that case.
TEST(PrinterCommandTest, SettingNamesAnotherCommandWordsSplitAtSpacesAndTabs) {
    const struct {
        const char* setting;
        const char* arguments;  // as the fake lp joins them, one blank apart
    } cases[] = {
        {"  lp   -d office ", "-d office"},
        {"lp\t-d\toffice", "-d office"},
        {"\tlp \t -d\t\toffice\t", "-d office"},
        {"lp\t-s", "-s"},
        {" \t ", "-s"},  // blanks alone: the default command
    };
    for (const auto& c : cases) {
        test::Session session;
        test::TempDir dir;
        test::FakePrinter lp{dir.path()};
        setenv("FIFTEEN_PRINTER", c.setting, 1);
        pc::printer_put('a');
        ASSERT_TRUE(pc::printer_close()) << pc::printer_error() << " for \"" << c.setting << '"';
        ASSERT_EQ(lp.jobs(), 1) << c.setting;
        EXPECT_EQ(lp.arguments(0), c.arguments) << "for \"" << c.setting << '"';
        EXPECT_EQ(lp.job(0), "a");
    }
}

TEST_F(PrinterTest, CommandsAreNotGivenToAShell) {
    // A shell would end the command at the semicolon and run touch, creating the file looked for
    // below. Split at blanks only, the line gives lp three arguments: "-s", ";touch" and
    // "injected".
    setenv("FIFTEEN_PRINTER", "lp -s ;touch injected", 1);
    put("a");
    ASSERT_TRUE(pc::printer_close());
    EXPECT_EQ(lp.arguments(0), "-s ;touch injected") << "the words reach lp as they are";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "injected"));
}

TEST_F(PrinterTest, FailuresAreToldAndNeverSuccess) {
    struct Case {
        const char* name;
        const char* command;  // FIFTEEN_PRINTER, or nullptr for lp
        int status;
        bool read_nothing;
        // Ten bytes fit in a pipe that nobody reads, so sending them could seem to work. 1 << 20
        // is far more than a Linux pipe holds by default (64 KiB), so the writes must run into the
        // closed end.
        std::size_t bytes;
        const char* told;  // part of printer_error()
    } cases[] = {
        {"no such command", "no-such-printer-command -s", 0, false, 10, "cannot start no-such-printer-command -s"},
        {"lp without a destination", nullptr, 1, false, 10, "lp -s ended with status 1 (lp: Error - no default destination)"},
        {"lp that stops reading", nullptr, 0, true, 1 << 20, "cannot send to the printer"},
    };
    // The cases share one session with nothing reset in between, so each later one also starts
    // right after a failed job.
    for (const Case& c : cases) {
        if (c.command) setenv("FIFTEEN_PRINTER", c.command, 1);
        else unsetenv("FIFTEEN_PRINTER");
        lp.exit_status(c.status);
        lp.read_nothing(c.read_nothing);
        for (std::size_t k = 0; k < c.bytes; ++k) pc::printer_put('x');  // survives SIGPIPE
        // The test takes nothing from printer_put, so a failure at any point has to show in the
        // result of the close.
        EXPECT_FALSE(pc::printer_close()) << c.name;
        EXPECT_NE(pc::printer_error().find(c.told), std::string::npos) << c.name << ": " << pc::printer_error();
    }
    lp.exit_status(0);
    lp.read_nothing(false);
    unsetenv("FIFTEEN_PRINTER");
    put("again");
    EXPECT_TRUE(pc::printer_close()) << "a failure does not stick to the next job";
}

TEST_F(PrinterTest, DeviceFileIsWrittenAtItsEndAndNeverCreated) {
    // An ordinary file serves as the device. Emptying it on opening would lose "old|", and writing
    // from its start would overwrite it; appending gives 4 + 256 bytes.
    const auto device = dir.path() / "lp0";
    std::ofstream(device) << "old|";
    setenv("FIFTEEN_PRINTER_DEVICE", device.c_str(), 1);
    put(all_bytes());
    ASSERT_TRUE(pc::printer_close()) << pc::printer_error();
    std::ifstream in(device, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "old|" + all_bytes());
    EXPECT_EQ(lp.jobs(), 0) << "the device wins over the command";

    const auto missing = dir.path() / "no-such-device";
    // Creating the file would turn a mistyped device name into a print that seems to succeed, so
    // the open has to fail and leave nothing behind.
    setenv("FIFTEEN_PRINTER_DEVICE", missing.c_str(), 1);
    put("x");
    EXPECT_FALSE(pc::printer_close());
    EXPECT_NE(pc::printer_error().find("cannot open"), std::string::npos) << pc::printer_error();
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
