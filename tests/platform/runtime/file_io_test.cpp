// The run-time's low-level handles and streams: text and binary modes, the
// flags, and what buffering underneath must never change.
#include "platform/runtime/file_io.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "platform/runtime/file_stream.h"
#include "platform/runtime/stop_request.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Binary mode keeps each "\r" and 0x1A byte as stored. A file that cannot be opened comes back as
// an empty string, just as an empty one does.
std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Everything a handle gives, block by block of `block` bytes.
std::string read_all(int handle, unsigned block) {
    std::string out;
    std::string buffer(block, '\0');
    int got;
    while ((got = pc::read(handle, buffer.data(), block)) > 0) out.append(buffer, 0, static_cast<std::size_t>(got));
    // The loop ends on 0 and on a negative result alike; this check tells the end of the data from
    // a failed read.
    EXPECT_EQ(got, 0);
    return out;
}

class FileIoTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(FileIoTest, ReadModes) {
    // Read as text, the "\r" bytes go and 0x1A ends the data, which leaves "a\nbc". With blocks of
    // 1 or 7 bytes, whole blocks of the 600 "\r" translate to nothing, and a read that returned 0
    // for one would look like the end of the file. The literal is split after \x1A because the "a"
    // of "after" would otherwise be taken as one more hex digit.
    const std::string bytes = "a\r\nb" + std::string(600, '\r') + "c\x1A" "after";
    struct Case {
        int flags;
        std::string read;
    } cases[] = {
        {pc::kReadOnly | pc::kBinaryMode, bytes},
        {pc::kReadOnly | pc::kTextMode, "a\nbc"},
        {pc::kReadOnly, "a\nbc"},                                    // text is the default
        {pc::kReadOnly | pc::kTextMode | pc::kBinaryMode, "a\nbc"},  // the text bit wins
        {pc::kReadWrite | pc::kTextMode, "a\nbc"},                   // unbuffered handles alike
    };
    std::ofstream("in.dat", std::ios::binary) << bytes;
    for (const Case& c : cases)
        for (unsigned block : {1u, 7u, 512u, 100000u}) {
            const int h = pc::open("in.dat", c.flags);
            ASSERT_GE(h, 0);
            EXPECT_EQ(read_all(h, block), c.read) << std::hex << c.flags << " block " << std::dec << block;
            // Asking for no bytes is no error, even without a buffer.
            EXPECT_EQ(pc::read(h, nullptr, 0), 0);
            EXPECT_EQ(pc::close(h), 0);
        }
}

TEST_F(FileIoTest, WriteModesAndCreation) {
    const std::string given = "one\ntwo\r\n\n";
    // Text mode puts "\r" before each "\n" without looking at what precedes it, so the "\r\n"
    // already in the data is stored as "\r\r\n".
    struct Case {
        int flags;
        std::string written;
    } cases[] = {
        {pc::kWriteOnly | pc::kCreate | pc::kTruncate | pc::kBinaryMode, given},
        {pc::kWriteOnly | pc::kCreate | pc::kTruncate | pc::kTextMode, "one\r\ntwo\r\r\n\r\n"},
        {pc::kWriteOnly | pc::kCreate | pc::kBinaryMode, given + "OLD TAIL"},  // not emptied
    };
    for (const Case& c : cases) {
        // The file starts as 10 dashes and "OLD TAIL". Without kTruncate the 10 given bytes
        // replace only the dashes, so the tail tells an emptied file from one written over.
        std::ofstream("out.dat", std::ios::binary) << std::string(given.size() + 8, '-').replace(given.size(), 8, "OLD TAIL");
        const int h = pc::open("out.dat", c.flags);
        ASSERT_GE(h, 0);
        // The result counts the caller's bytes, not those stored: 10 in text mode too, where three
        // added "\r" make the file 13 bytes long.
        EXPECT_EQ(pc::write(h, given.data(), static_cast<unsigned>(given.size())), static_cast<int>(given.size()));
        EXPECT_EQ(pc::close(h), 0);
        EXPECT_EQ(read_file("out.dat"), c.written) << std::hex << c.flags;
    }
    EXPECT_EQ(pc::open("missing.dat", pc::kReadOnly), -1);
    EXPECT_EQ(pc::open("missing.dat", pc::kWriteOnly), -1) << "created only when asked";
    EXPECT_EQ(pc::close(12345), -1);
}

TEST_F(FileIoTest, BufferedWritesArriveWholeAndInOrder) {
    const int h = pc::open("big.dat", pc::kWriteOnly | pc::kCreate | pc::kBinaryMode);
    std::string expected;
    for (int k = 0; k < 3000; ++k) {
        // Pieces of 2 to 5 bytes pile up between pieces of over 70000, one at each multiple of 97
        // from 0 on. A large write that went out ahead of the small ones still held would break
        // the order.
        const std::string piece = std::to_string(k) + (k % 97 == 0 ? std::string(70000, 'x') : ",");
        expected += piece;
        ASSERT_EQ(pc::write(h, piece.data(), static_cast<unsigned>(piece.size())), static_cast<int>(piece.size()));
    }
    ASSERT_EQ(pc::close(h), 0);
    EXPECT_EQ(read_file("big.dat"), expected);
}

// A stop asked for while a file is written ends the program at its next
// call; the guard that closes the file as the program unwinds must neither
// abort it (a second exception out of a destructor) nor lose what was
// buffered. Each case runs in a child, which leaves with the stop's code.
TEST_F(FileIoTest, FilesClosedWhileAStopUnwindsTheProgramKeepTheirBytes) {
    struct HandleGuard {
        int handle;
        ~HandleGuard() { pc::close(handle); }
    };
    struct StreamGuard {
        pc::FILE* stream;
        ~StreamGuard() { pc::fclose(stream); }
    };
    const std::string kept = "written before the stop\n";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write_then_stop;  // throws pc::ProgramExit
        // The two cases differ: the handle is opened in binary mode, while "w" opens a text
        // stream, which stores "\n" as "\r\n".
        std::string in_file;
    } cases[] = {
        {"a buffered handle",
         [](const std::string& bytes) {
             // Built before the stop is noted, so that its destructor runs while the exception
             // from the later open unwinds this function.
             HandleGuard out{pc::open("out.dat", pc::kWriteOnly | pc::kCreate | pc::kBinaryMode)};
             pc::write(out.handle, bytes.data(), static_cast<unsigned>(bytes.size()));
             pc::note_stop_signal(SIGTERM);
             // A call that could wait, after the stop: the program leaves.
             const int never = pc::open("in.dat", pc::kReadOnly);
             pc::close(never);
         },
         kept},
        {"a stream",
         [](const std::string& bytes) {
             StreamGuard out{pc::fopen("out.dat", "w")};
             for (char c : bytes) pc::fputc(c, out.stream);
             pc::note_stop_signal(SIGTERM);
             // A call that could wait, after the stop: the program leaves.
             const int never = pc::open("in.dat", pc::kReadOnly);
             pc::close(never);
         },
         "written before the stop\r\n"},
    };
    std::ofstream("in.dat") << "x";
    for (const Case& c : cases) {
        // Otherwise the file left by the case before could hide lost bytes.
        std::remove("out.dat");
        // The 1 is reached only if the open after the stop returned normally; it differs from the
        // expected 128 + 15 = 143.
        const int code = test::run_child([&] {
            c.write_then_stop(kept);
            return 1;
        });
        EXPECT_EQ(code, 128 + SIGTERM) << c.name;
        EXPECT_EQ(read_file("out.dat"), c.in_file) << c.name;
    }
}

TEST_F(FileIoTest, StreamsTranslateAsHandlesDo) {
    pc::FILE* out = pc::fopen("s.txt", "w");
    ASSERT_NE(out, nullptr);
    // fputc gives back the character it was handed, also for "\n", which takes two bytes in the
    // file.
    for (char c : std::string("ab\ncd\n")) EXPECT_EQ(pc::fputc(c, out), static_cast<unsigned char>(c));
    EXPECT_EQ(pc::fgetc(out), EOF) << "a writing stream does not read";
    EXPECT_EQ(pc::fclose(out), 0);
    EXPECT_EQ(read_file("s.txt"), "ab\r\ncd\r\n");

    // The byte 0xFF must come back as 255. Returned as a negative char it would equal EOF and end
    // the loop below too soon.
    std::ofstream("s.txt", std::ios::binary) << "x\r\n\xFFy\x1Az";
    for (const char* mode : {"r", "rt", "rb"}) {
        pc::FILE* in = pc::fopen("s.txt", mode);
        ASSERT_NE(in, nullptr) << mode;
        std::string got;
        int c;
        while ((c = pc::getc(in)) != EOF) got += static_cast<char>(c);
        // The text modes stop before 0x1A, so "z" is never returned, and feof must hold there
        // although bytes remain in the file.
        EXPECT_EQ(got, std::string(mode) == "rb" ? "x\r\n\xFFy\x1Az" : "x\n\xFFy") << mode;
        EXPECT_TRUE(pc::feof(in));
        EXPECT_FALSE(pc::ferror(in));
        EXPECT_EQ(pc::fclose(in), 0);
    }
    // The file exists, so a null result here can come only from the mode.
    for (const char* bad : {"", "r+", "x", "rw"}) EXPECT_EQ(pc::fopen("s.txt", bad), nullptr) << bad;
    EXPECT_EQ(pc::fopen("missing.txt", "r"), nullptr);
}

}  // namespace
