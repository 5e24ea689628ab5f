// Reading, appending and rewriting whole records, and what failures leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/record_append.h"
#include "game/records/record_reader.h"
#include "game/records/record_rewrite.h"
#include "game/records/save_game_codec.h"
#include "game/records/saved_game_store.h"
#include "game/records/topten_codec.h"
#include "tests/support/file_bytes.h"
#include "tests/platform/runtime/step_faults.h"
#include "tests/support/temp_dir.h"

namespace {

using records::kSaveGameSize;
using records::kTopTenSize;
using pc::sys::Step;
using test::Bytes;

// Runs the record reader, append and rewrite on real files in a temporary directory and compares
// the bytes left on disk. A typical test writes a file, opens it, may arm a StepFault that makes
// one system call fail, calls the record code, and then checks the result together with the file
// and the directory listing. numbered_record() makes records whose bytes tell their place, and
// rewrite_without() wraps a rewrite that leaves out one name. A fault acts while its object lives,
// so the input file is made before it is armed. File names are relative, so the temporary
// directory has to be the current one.
constexpr const char* kFile = "savegame.dat";

// A record of `size` bytes that tells its index.
Bytes numbered_record(std::size_t size, std::size_t index) {
    // Byte i is the low eight bits of index * 31 + i * 7: index 3 starts 93, 100, 107. As 31 is
    // odd, 256 indexes in a row get different first bytes, so swapped or shifted neighbours show
    // up; the pattern repeats after 256 records.
    Bytes record(size);
    for (std::size_t i = 0; i < size; ++i) record[i] = static_cast<std::uint8_t>((index * 31 + i * 7) & 0xFF);
    return record;
}

Bytes concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// n must not exceed bytes.size(), since the end iterator is computed without a check.
Bytes first_bytes(const Bytes& bytes, std::size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

// Drains a reader and copies each record out, so the result outlives the reader. An empty span
// ends the loop both at the end of the file and after a read error, which is why error() and
// short_tail() are asked afterwards; a caller that passes no pointers can't tell the two apart.
std::vector<Bytes> read_records(int fd, std::size_t size, int* error = nullptr, bool* tail = nullptr) {
    records::RecordReader reader(fd, size);
    std::vector<Bytes> out;
    for (auto r = reader.next(); !r.empty(); r = reader.next()) out.emplace_back(r.begin(), r.end());
    if (error) *error = reader.error();
    if (tail) *tail = reader.short_tail();
    return out;
}

records::FileHandle open_file(const char* path = kFile) { return records::open_existing(path, true); }

class RecordFilesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each one gets a directory of its own;
    // the checks on directory_entries() count on it starting empty.
    test::TempDir dir;
};

// --- Reading ---

TEST_F(RecordFilesTest, ReaderGivesWholeRecordsAndStopsBeforeAShortPiece) {
    const Bytes file = test::fixture("savegame_two.hex");
    test::write_file(kFile, file);
    auto fd = open_file();
    // Starts as the opposite of what is expected, so the true below has to come from the reader.
    bool tail = false;
    // The fixture is 2 * 6027 + 10 = 12064 bytes: two records come out, and the last 10 bytes are
    // reported through the tail flag alone.
    const auto got = read_records(fd.fd(), kSaveGameSize, nullptr, &tail);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], first_bytes(file, kSaveGameSize));
    EXPECT_EQ(got[1], Bytes(file.begin() + kSaveGameSize, file.begin() + 2 * kSaveGameSize));
    EXPECT_TRUE(tail);
}

// The counts sit around the chunk border: 0 gives no record, 174 ends on the border, 175 puts one
// record into a second chunk, and 400 = 174 + 174 + 52 needs two full chunks and a part of a
// third.
TEST_F(RecordFilesTest, ReaderCrossesChunksInOrder) {
    // 400 records of 6027 bytes span three 1 MiB chunks; 174 fill one exactly.
    for (std::size_t count : {0u, 1u, 174u, 175u, 400u}) {
        Bytes file;
        for (std::size_t i = 0; i < count; ++i) {
            const Bytes record = numbered_record(kSaveGameSize, i);
            file.insert(file.end(), record.begin(), record.end());
        }
        test::write_file(kFile, file);
        auto fd = open_file();
        // Set to true beforehand, so the reader has to clear it: files of whole records, the empty
        // one included, have no short tail.
        bool tail = true;
        const auto got = read_records(fd.fd(), kSaveGameSize, nullptr, &tail);
        ASSERT_EQ(got.size(), count);
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(got[i], numbered_record(kSaveGameSize, i)) << i;
        EXPECT_FALSE(tail);
    }
}

TEST_F(RecordFilesTest, ChunksHoldWholeRecordsSideBySide) {
    Bytes file;
    for (std::size_t i = 0; i < 400; ++i) {
        const Bytes record = numbered_record(kSaveGameSize, i);
        file.insert(file.end(), record.begin(), record.end());
    }
    // These bytes must be left out of the last chunk, or its size would no longer divide by the
    // record size.
    file.insert(file.end(), 10, 0x5A);  // a short piece: not part of any chunk
    test::write_file(kFile, file);
    auto fd = open_file();
    records::RecordReader reader(fd.fd(), kSaveGameSize);
    Bytes all;
    std::size_t chunks = 0;
    // next_chunk() ends with an empty span as next() does, so the error and the tail are looked at
    // after the loop here too.
    for (auto chunk = reader.next_chunk(); !chunk.empty(); chunk = reader.next_chunk()) {
        EXPECT_EQ(chunk.size() % kSaveGameSize, 0u);
        all.insert(all.end(), chunk.begin(), chunk.end());
        ++chunks;
    }
    // 400 records make chunks of 174, 174 and 52 records.
    EXPECT_EQ(chunks, 3u);
    EXPECT_TRUE(all == first_bytes(file, 400 * kSaveGameSize));
    EXPECT_TRUE(reader.short_tail());
    EXPECT_EQ(reader.error(), 0);
}

TEST_F(RecordFilesTest, ReadErrorEndsTheRecordsAndIsTold) {
    test::write_file(kFile, test::fixture("savegame_two.hex"));
    auto fd = open_file();
    // The first read fails although two whole records are there, so the empty result can only come
    // from the error.
    test::StepFault fault(Step::read, 1, EIO);
    int error = 0;
    EXPECT_TRUE(read_records(fd.fd(), kSaveGameSize, &error).empty());
    EXPECT_EQ(error, EIO);
}

// --- Appending ---

TEST_F(RecordFilesTest, AppendAddsTheRecordBehindTheOthers) {
    const Bytes table = test::fixture("topten_three.hex");
    test::write_file("topten.dat", table);
    const Bytes entry = numbered_record(kTopTenSize, 9);
    auto fd = open_file("topten.dat");
    // Takes the descriptor and the name, because an append may have to put a new file under that
    // name; the result is 0 or an errno value.
    EXPECT_EQ(records::append_record(fd.fd(), "topten.dat", entry), 0);
    EXPECT_EQ(test::read_file("topten.dat"), concat(table, entry));
}

TEST_F(RecordFilesTest, AnAppendBehindAShortPieceRewritesTheFileAndLeavesTheOldOneAlone) {
    // Two records and 10 bytes: the piece is never cut in place; the new
    // file holds every whole record and the new one, and the old file's
    // bytes (still open here) are what they were.
    const Bytes file = test::fixture("savegame_two.hex");
    test::write_file(kFile, file);
    const Bytes record = numbered_record(kSaveGameSize, 3);
    // Kept open on purpose: the replaced file stays readable through this descriptor, and its
    // inode number can't be given to the new file while it is held. Without that, the inode
    // comparison below could fail by chance.
    auto old_file = open_file();
    struct stat before {};
    ASSERT_EQ(fstat(old_file.fd(), &before), 0);
    EXPECT_EQ(records::append_record(old_file.fd(), kFile, record), 0);
    EXPECT_EQ(test::read_file(kFile), concat(first_bytes(file, 2 * kSaveGameSize), record));
    struct stat after {};
    ASSERT_EQ(stat(kFile, &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file under the name";
    // One byte more than the file holds, so the count from pread also shows that the old file has
    // not grown.
    Bytes old_bytes(file.size() + 1);
    EXPECT_EQ(pread(old_file.fd(), old_bytes.data(), old_bytes.size(), 0), static_cast<ssize_t>(file.size()));
    old_bytes.resize(file.size());
    EXPECT_EQ(old_bytes, file);
    // The file used for the rewrite must be gone from the directory as well.
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile});
}

// Tries the failures on a file of whole records, where the append works in place, and on one with
// a torn tail, where it rewrites. In both cases the old bytes must be back afterwards, also when
// it is the flush that fails and the record may already be written.
TEST_F(RecordFilesTest, AFailedAppendLeavesTheFileAsItWas) {
    const Bytes torn = test::fixture("savegame_two.hex");
    const Bytes whole = first_bytes(torn, 2 * kSaveGameSize);
    const struct {
        Step step;
        int error;
    } failures[] = {{Step::write, ENOSPC}, {Step::write, EIO}, {Step::fsync, EIO}, {Step::rename, EXDEV}};
    for (const Bytes& file : {whole, torn}) {
        for (const auto& f : failures) {
            // Only the torn file is longer than the whole one, by its 10 bytes, so the size tells
            // which way append_record() goes.
            const bool rewrites = file.size() != whole.size();
            if (f.step == Step::rename && !rewrites) continue;  // an append in place renames nothing
            test::write_file(kFile, file);
            auto fd = open_file();
            // Armed after the file is written and opened, so the occurrence is counted from the
            // append on. It goes out of scope at the end of the round, before the next
            // write_file().
            test::StepFault fault(f.step, 1, f.error);
            EXPECT_EQ(records::append_record(fd.fd(), kFile, numbered_record(kSaveGameSize, 5)), f.error);
            // Shows that the append reached the failing step; otherwise an equal file would prove
            // nothing.
            EXPECT_TRUE(fault.fired());
            EXPECT_EQ(test::read_file(kFile), file)
                << pc::sys::step_name(f.step) << (rewrites ? " with a torn tail" : "");
            EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile});
        }
    }
}

// A rewrite puts a new file under one name, and a hard link would go on leading to the old one.
// Both layers therefore refuse a file with a second name: open_existing() gives a closed handle
// with EMLINK in errno, and append_record() returns EMLINK.
TEST_F(RecordFilesTest, AnAppendToAFileWithOtherNamesIsRefused) {
    const Bytes file = test::fixture("topten_three.hex");
    test::write_file("topten.dat", file);
    ASSERT_EQ(link("topten.dat", "other"), 0);
    auto fd = open_file("topten.dat");
    EXPECT_FALSE(fd.is_open());
    EXPECT_EQ(errno, EMLINK);
    // Plain open() goes round the check in open_existing(), so append_record() has to find the
    // second name by itself.
    const int raw = ::open("topten.dat", O_RDWR);
    EXPECT_EQ(records::append_record(raw, "topten.dat", numbered_record(kTopTenSize, 1)), EMLINK);
    ::close(raw);
    // Read through the second name, which leads to the same inode: no byte of the record got in.
    EXPECT_EQ(test::read_file("other"), file);
}

TEST_F(RecordFilesTest, AnAppendCutShortByTheFileSizeLimitLeavesNoPartOfTheRecord) {
    // A real short write: the kernel stops the write at the size limit.
    const Bytes file = test::fixture("topten_three.hex");
    test::write_file("topten.dat", file);
    auto fd = open_file("topten.dat");
    struct rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write beyond
    // the limit fails with EFBIG instead.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old_limit;
    // Leaves room for 10 more bytes, so the record is cut after its tenth byte and the append must
    // take those back. Only the soft limit is lowered, which lets an ordinary user raise it again.
    limit.rlim_cur = file.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int error = records::append_record(fd.fd(), "topten.dat", numbered_record(kTopTenSize, 1));
    // The limit holds for the whole process, so it is put back before the checks and before
    // anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(test::read_file("topten.dat"), file);
}

// --- Rewriting ---

records::RewriteOutcome rewrite_without(const char* name) {
    auto fd = open_file();
    // A local, so the lock object lives until rewrite_records() has returned, and is destroyed
    // before the file handle declared above it.
    records::DirectoryLock lock;
    // The callback returns true to keep a record. No prefix length is passed, and the callback
    // views kSaveGameSize bytes from r.data(), so it depends on getting the whole record.
    return records::rewrite_records(fd.fd(), kFile, kSaveGameSize, [name](std::span<const std::uint8_t> r) {
        return records::save_game_name(records::ConstSaveGameBytes(r.data(), kSaveGameSize)) != name;
    });
}

TEST_F(RecordFilesTest, RewriteKeepsTheOtherRecordsByteForByte) {
    const Bytes file = test::fixture("savegame_two.hex");
    test::write_file(kFile, file);
    const auto outcome = rewrite_without("first");
    EXPECT_EQ(outcome.error, 0);
    EXPECT_TRUE(outcome.replaced);
    // The counts are of whole records: the 10 bytes at the end are dropped without being counted.
    EXPECT_EQ(outcome.kept, 1u);
    EXPECT_EQ(outcome.dropped, 1u);
    // The second record, leftovers included; the short piece is gone.
    EXPECT_EQ(test::read_file(kFile), Bytes(file.begin() + kSaveGameSize, file.begin() + 2 * kSaveGameSize));
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile});
}

// One rewrite and the records it leaves out. Indexes must be below `records` and must not repeat,
// because the size of `dropped` is compared with the outcome's count; their order does not matter.
struct ChunkedRewriteCase {
    const char* what;
    std::size_t records;
    std::vector<std::size_t> dropped;  // indexes of the records left out
};

TEST_F(RecordFilesTest, RewriteAcrossChunksKeepsEveryOtherRecordInOrder) {
    // 174 records of 6027 bytes fill a 1 MiB chunk: records 173 and 174 stand
    // on either side of the first border, 347 and 348 of the second.
    const ChunkedRewriteCase cases[] = {
        {"nothing dropped", 400, {}},
        {"the first and the last", 400, {0, 399}},
        {"both sides of a chunk border", 400, {173, 174}},
        {"every record of the second chunk", 400, [] {
             std::vector<std::size_t> v;
             // Indexes 174 to 347, which is all 174 records of the second chunk, so a chunk with
             // nothing to keep lies between two that are kept whole.
             for (std::size_t i = 174; i < 348; ++i) v.push_back(i);
             return v;
         }()},
        {"every other record", 360, [] {
             std::vector<std::size_t> v;
             // Drops 0, 2, ... 358: 180 go and 180 stay, so no two kept records are neighbours in
             // the old file.
             for (std::size_t i = 0; i < 360; i += 2) v.push_back(i);
             return v;
         }()},
        {"all of them", 200, [] {
             std::vector<std::size_t> v;
             // 200 records reach 26 into the second chunk; the expected file is empty.
             for (std::size_t i = 0; i < 200; ++i) v.push_back(i);
             return v;
         }()},
    };
    for (const ChunkedRewriteCase& c : cases) {
        // `expected` is built next to the input from the same records, leaving out the dropped
        // ones, so it also fixes their order.
        Bytes file, expected;
        for (std::size_t i = 0; i < c.records; ++i) {
            const Bytes record = numbered_record(kSaveGameSize, i);
            file.insert(file.end(), record.begin(), record.end());
            if (std::find(c.dropped.begin(), c.dropped.end(), i) == c.dropped.end())
                expected.insert(expected.end(), record.begin(), record.end());
        }
        file.insert(file.end(), 100, 0x5A);  // a short piece behind the records: no record
        test::write_file(kFile, file);
        auto fd = open_file();
        std::size_t index = 0;  // records come to keep() in file order
        const auto outcome = records::rewrite_records(
            fd.fd(), kFile, kSaveGameSize,
            [&](std::span<const std::uint8_t> prefix) {
                // The last argument of rewrite_records() asks for 25 bytes, and the callback must
                // get exactly that many, not the whole record.
                EXPECT_EQ(prefix.size(), 25u) << c.what;
                // Bytes of record `index` made afresh: a record skipped, shown twice or out of
                // order does not match. Record 1, for example, must start 31, 38, 45.
                const Bytes start = first_bytes(numbered_record(kSaveGameSize, index), 25);
                EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), start.begin())) << c.what << " record " << index;
                const bool keep = std::find(c.dropped.begin(), c.dropped.end(), index) == c.dropped.end();
                ++index;
                return keep;
            },
            25);
        EXPECT_EQ(outcome.error, 0) << c.what;
        EXPECT_TRUE(outcome.replaced) << c.what;
        EXPECT_EQ(outcome.dropped, c.dropped.size()) << c.what;
        EXPECT_EQ(outcome.kept, c.records - c.dropped.size()) << c.what;
        // The callback ran once per whole record and was not called for the 100 bytes at the end.
        EXPECT_EQ(index, c.records) << c.what;
        EXPECT_TRUE(test::read_file(kFile) == expected) << c.what;
    }
}

// Descriptors of this process that lead to a file whose name is gone.
int deleted_files_open() {
    // Linux adds " (deleted)" to the link target of a descriptor in /proc/self/fd once the file's
    // name is gone, and a rename over the file has that effect too.
    int count = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        // A descriptor can be closed by another thread between the listing and this call. The
        // error code turns that into an empty target, which isn't counted, instead of an
        // exception.
        std::error_code link_ec;
        const std::string target = std::filesystem::read_symlink(fd.path(), link_ec).string();
        if (target.find("savegame.dat (deleted)") != std::string::npos) ++count;
    }
    return count;
}

TEST_F(RecordFilesTest, ARemovalLetsGoOfTheOldFileSoonAfterItReturns) {
    Bytes file;
    for (std::size_t i = 0; i < 3; ++i) {
        Bytes record = numbered_record(kSaveGameSize, i);
        // Clears the 25 bytes of the name field and puts one letter in, so the records are named
        // "a", "b" and "c" and the zero behind the letter ends the name.
        std::fill(record.begin(), record.begin() + 25, 0);
        record[0] = static_cast<std::uint8_t>('a' + i);
        file.insert(file.end(), record.begin(), record.end());
    }
    test::write_file(kFile, file);
    // Takes just the name to remove and opens the file itself, which is why the outcome tells
    // separately whether it was opened.
    const auto outcome = records::remove_saved_games("b");
    ASSERT_TRUE(outcome.opened);
    ASSERT_TRUE(outcome.rewrite.replaced);
    EXPECT_EQ(test::read_file(kFile), concat(first_bytes(file, kSaveGameSize),
                                             Bytes(file.begin() + 2 * kSaveGameSize, file.end())));
    // Its last descriptor is closed on a thread of its own (a large file's
    // blocks and pages take a while to free): bounded wait, polled.
    bool gone = false;
    // Up to 2000 rounds with a pause of 1 ms, so about two seconds at least before giving up. The
    // check comes before the pause, so a descriptor already closed costs no wait.
    for (int tries = 0; tries < 2000 && !gone; ++tries) {
        gone = deleted_files_open() == 0;
        if (!gone) poll(nullptr, 0, 1);
    }
    EXPECT_TRUE(gone) << "the old savegame.dat is still open";
}

TEST_F(RecordFilesTest, RewriteOfEveryRecordLeavesAnEmptyFile) {
    test::write_file(kFile, first_bytes(test::fixture("savegame_two.hex"), kSaveGameSize));
    EXPECT_TRUE(rewrite_without("first").replaced);
    // An empty file still replaces the old one; the name does not disappear with the last record.
    EXPECT_TRUE(test::file_exists(kFile));
    EXPECT_TRUE(test::read_file(kFile).empty());
}

TEST_F(RecordFilesTest, AFailedRewriteLeavesTheOldFileAsItWas) {
    const Bytes file = test::fixture("savegame_two.hex");
    const struct {
        Step step;
        // Which call of that step fails, counted from 1. A path, where given, narrows the fault to
        // calls on that file.
        int occurrence;
        int error;
        const char* path;
        const char* what;
    } failures[] = {
        {Step::open, 1, EACCES, "temp.dat", "temp.dat not creatable"},
        {Step::unlink, 1, EROFS, "temp.dat", "read-only directory"},
        {Step::write, 1, ENOSPC, nullptr, "disk full while writing"},
        {Step::read, 1, EIO, nullptr, "old file unreadable"},
        {Step::fsync, 1, EIO, nullptr, "temp.dat not flushed"},
        {Step::rename, 1, EXDEV, nullptr, "rename refused"},
    };
    for (const auto& f : failures) {
        test::write_file(kFile, file);
        // Declared outside the block so that it outlives the fault: the checks below read the file
        // and the directory, and must not run into an injected failure.
        records::RewriteOutcome outcome;
        {
            test::StepFault fault(f.step, f.occurrence, f.error, f.path);
            outcome = rewrite_without("first");
            // The unlink row fires although there is no temp.dat yet, so the rewrite tries to
            // remove that name before it creates the file.
            EXPECT_TRUE(fault.fired()) << f.what;
        }
        EXPECT_EQ(outcome.error, f.error) << f.what;
        EXPECT_FALSE(outcome.replaced) << f.what;
        EXPECT_EQ(test::read_file(kFile), file) << f.what;
        // temp.dat must be gone as well, even where writing it had begun.
        EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile}) << f.what;
    }
}

TEST_F(RecordFilesTest, AFailedDirectoryFlushAfterTheRenameIsToldWithTheNewFileInPlace) {
    const Bytes file = test::fixture("savegame_two.hex");
    test::write_file(kFile, file);
    test::StepFault fault(Step::fsync, 2, EIO);  // the first flushes temp.dat
    const auto outcome = rewrite_without("Second");
    // An error together with replaced == true: the new file is already under the name and can't be
    // taken back, so a caller has to look at both fields.
    EXPECT_TRUE(outcome.replaced);
    EXPECT_EQ(outcome.error, EIO);
    EXPECT_EQ(test::read_file(kFile), first_bytes(file, kSaveGameSize));
}

TEST_F(RecordFilesTest, ATempFileLeftBehindOrLinkedToTheTargetDoesNoHarm) {
    const Bytes file = test::fixture("savegame_two.hex");
    test::write_file(kFile, file);
    // Were temp.dat opened through the link with truncation, the old file
    // would be emptied before it is read.
    ASSERT_EQ(symlink(kFile, "temp.dat"), 0);
    // The right result shows that the link itself was removed and not written through.
    EXPECT_TRUE(rewrite_without("first").replaced);
    EXPECT_EQ(test::read_file(kFile), Bytes(file.begin() + kSaveGameSize, file.begin() + 2 * kSaveGameSize));

    // The rename has used up the name temp.dat, so this makes a plain file and does not write
    // through the link.
    test::write_file("temp.dat", Bytes(100, 0xAB));  // a piece left by a crash
    // No record has this name, yet the file is replaced by a full copy; none of the 0xAB bytes may
    // turn up in it.
    EXPECT_TRUE(rewrite_without("nobody").replaced);
    EXPECT_EQ(test::read_file(kFile), Bytes(file.begin() + kSaveGameSize, file.begin() + 2 * kSaveGameSize));
    EXPECT_EQ(test::directory_entries(), std::vector<std::string>{kFile});
}

TEST_F(RecordFilesTest, RewriteKeepsTheFilePermissions) {
    test::write_file(kFile, test::fixture("savegame_two.hex"));
    // The rewrite creates a new file, whose mode would come from the creating call and the umask
    // unless the old one is carried over.
    ASSERT_EQ(chmod(kFile, 0640), 0);
    EXPECT_TRUE(rewrite_without("first").replaced);
    struct stat info {};
    ASSERT_EQ(stat(kFile, &info), 0);
    // st_mode also holds the file type; the mask leaves the nine permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(RecordFilesTest, OpenOrCreateNeverEmptiesAnExistingFile) {
    const Bytes file = test::fixture("topten_three.hex");
    test::write_file("topten.dat", file);
    // Starts as true, so the call has to write false for a file that was there.
    bool created = true;
    auto fd = records::open_or_create("topten.dat", &created);
    EXPECT_TRUE(fd.is_open());
    EXPECT_FALSE(created);
    EXPECT_EQ(test::read_file("topten.dat"), file);

    // The same flag is reused: false from the call above, it must now turn true.
    auto fresh = records::open_or_create("savegame.dat", &created);
    EXPECT_TRUE(fresh.is_open());
    EXPECT_TRUE(created);
    EXPECT_TRUE(test::read_file("savegame.dat").empty());
}

}  // namespace
