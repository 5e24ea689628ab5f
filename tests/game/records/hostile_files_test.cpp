// What a hostile directory can put under the names of the game's files: a
// link to another file, a FIFO, a device, a socket, a directory. None of them
// is ever changed, none makes the game wait, and a second game in the same
// directory is never held up by them.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "game/board.h"
#include "game/main_loop.h"
#include "game/records/directory_lock.h"
#include "game/records/file_handle.h"
#include "game/records/file_names.h"
#include "game/records/record_append.h"
#include "game/records/saved_game_store.h"
#include "game/records/topten_codec.h"
#include "game/win.h"
#include "platform/keyboard/key_codes.h"
#include "platform/runtime/stop_request.h"
#include "platform/runtime/system_calls.h"
#include "tests/game/game_files_session.h"
#include "tests/game/probing_backend.h"
#include "tests/support/child_process.h"
#include "tests/support/start_screen.h"

namespace {

using test::Bytes;
namespace key = pc::key;

constexpr const char* kGames = "savegame.dat";
constexpr const char* kTable = "topten.dat";
constexpr const char* kOther = "elsewhere/notes.txt";

// The steady clock does not jump when the system time is set, so the limits below measure real
// waiting.
double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Another file, not the game's: 1,242 bytes of text.
Bytes other_text() {
    Bytes text;
    // A line has 43 bytes, so 28 whole lines make 1,204 and the resize adds 38 dots to reach
    // 1,242.
    const std::string line = "a line of somebody's notes, kept elsewhere\n";
    while (text.size() + line.size() <= 1242) text.insert(text.end(), line.begin(), line.end());
    text.resize(1242, '.');
    return text;
}

// A game with the single move Down. Its record is the one that saved_game_bytes(name, {80})
// builds, so stored files can be compared with it. The name must fit the field, as strcpy does not
// cut it.
save_game game_named(const char* name) {
    save_game record{};
    std::strcpy(record.name, name);
    record.replay[0] = 80;
    record.rpcount = 1;
    return record;
}

// A symbolic link can be told by its own file type. A hard link cannot: it is a second name of the
// same regular file, and lstat shows it as one. A dangling link leads to a name that an open with
// creation could bring into being.
enum class Link { symbolic, hard, dangling };

// Puts a link under `name` to the other file (made first), or, dangling, to
// a name where nothing is.
void plant_link(const char* name, Link kind) {
    std::filesystem::create_directory("elsewhere");
    test::write_file(kOther, other_text());
    // A failed ASSERT leaves only this function, not the test that called it; the test goes on and
    // fails at its later checks.
    switch (kind) {
    case Link::symbolic: ASSERT_EQ(symlink(kOther, name), 0); break;
    case Link::hard: ASSERT_EQ(link(kOther, name), 0); break;
    case Link::dangling: ASSERT_EQ(symlink("elsewhere/nothing", name), 0); break;
    }
}

// The other file is as it was, the link still stands, nothing was made.
void expect_untouched(const char* name, Link kind, const std::string& what) {
    EXPECT_EQ(test::read_file(kOther), other_text()) << what;
    struct stat info {};
    // lstat looks at the link itself. stat would follow it, and would fail on a dangling one even
    // though the link still stands.
    ASSERT_EQ(lstat(name, &info), 0) << what;
    EXPECT_EQ(S_ISLNK(info.st_mode), kind != Link::hard) << what << ": the link is still there";
    // Creating a file through a dangling link makes the file it points to, so this name must still
    // be absent.
    EXPECT_FALSE(test::file_exists("elsewhere/nothing")) << what;
    EXPECT_FALSE(test::file_exists(records::kTempFile)) << what;
}

class LinkedFileTest : public ::testing::TestWithParam<Link> {
protected:
    test::TempDir dir;
};

TEST_P(LinkedFileTest, NoOperationChangesAByteOfTheFileBehindALink) {
    const Link kind = GetParam();
    const struct {
        const char* file;
        const char* what;
        std::function<int()> change;  // the errno value the operation gives
    } operations[] = {
        {kGames, "store", [] { return records::append_saved_game(game_named("mine")); }},
        {kGames, "delete", [] { return records::remove_saved_games("a line").rewrite.error; }},
        {kTable, "table opened to be changed",
         [] {
             records::DirectoryLock lock;
             // errno is read inside the return expression, before the temporary handle and the
             // lock are destroyed; their own system calls could change it.
             return records::open_existing(kTable, true).is_open() ? 0 : errno;
         }},
        {kTable, "table created when missing",
         [] {
             records::DirectoryLock lock;
             bool created = false;
             return records::open_or_create(kTable, &created).is_open() ? 0 : errno;
         }},
    };
    for (const auto& op : operations) {
        std::filesystem::remove_all("elsewhere");
        // Removes the link and not what it points to. With the directory removed as well, each
        // operation starts from a new link and an unchanged target.
        std::filesystem::remove(op.file);
        plant_link(op.file, kind);
        const int error = op.change();
        // A dangling link must give this refusal too, and not pass for a missing file that may be
        // created.
        EXPECT_TRUE(records::is_link_refusal(error)) << op.what << ": " << std::strerror(error);
        expect_untouched(op.file, kind, op.what);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinkedFileTest, ::testing::Values(Link::symbolic, Link::hard, Link::dangling),
                         [](const auto& info) {
                             // The results become parts of test names, where gtest takes only
                             // letters, digits and underscores.
                             return std::string(info.param == Link::symbolic ? "symbolic"
                                                : info.param == Link::hard   ? "hard"
                                                                             : "dangling");
                         });

// --- The same seen by the player ---

constexpr const char* kGamesLinkLine = "SAVEGAME.DAT IS A LINK TO ANOTHER FILE, WHICH IS LEFT AS IT IS";
constexpr const char* kTableLinkLine = "TOPTEN.DAT IS A LINK TO ANOTHER FILE, WHICH IS LEFT AS IT IS";

class LinkedFileSessionTest : public test::GameFilesTest {};

TEST_F(LinkedFileSessionTest, AStoreThroughALinkIsRefusedWithItsNoticeAndTheReason) {
    plant_link(kGames, Link::symbolic);
    // Down is the first move, F4 with the typed name is the refused store, Space leaves its notice
    // and the last Down is the second move, which gives the hit count of 2.
    session.keys().keys({key::Down, key::F4});
    session.keys().type_line("mine");
    session.keys().keys({key::Space, key::Down});
    session.run_game();
    EXPECT_TRUE(showed_anywhere(kGamesLinkLine));
    EXPECT_TRUE(box_shown(10, 40, "ERROR IN SAVING GAME!!! "));
    EXPECT_EQ(hit, 2) << "play goes on";
    expect_untouched(kGames, Link::symbolic, "F4");
}

TEST_F(LinkedFileSessionTest, ADeleteThroughALinkIsRefusedAfterTheNamesAreListed) {
    std::filesystem::create_directory("elsewhere");
    // The target is a real record this time, so that the listing has a name to show before the
    // delete is refused.
    test::write_file("elsewhere/games.dat", test::saved_game_bytes("theirs", {80}));
    ASSERT_EQ(symlink("elsewhere/games.dat", kGames), 0);
    session.keys().key(key::F5);
    session.keys().type_line("theirs");
    // One key for each of the two boxes that follow the refusal: the write error and the failed
    // delete.
    session.keys().keys({key::Space, key::Space});
    session.run_game();
    EXPECT_TRUE(showed_line("theirs")) << "reading through the link changes nothing";
    EXPECT_TRUE(showed_anywhere(kGamesLinkLine));
    EXPECT_TRUE(box_shown(10, 40, "ERROR IN WRITING FILE!!! "));
    EXPECT_TRUE(box_shown(10, 30, "ERROR IN CLEAR GAME "));
    EXPECT_EQ(test::read_file("elsewhere/games.dat"), test::saved_game_bytes("theirs", {80}));
}

class LinkedFileWinTest : public test::GameFilesTest {
protected:
    void SetUp() override {}  // won() is called directly
    test::Outcome win_after(int moves) {
        // The score depends on the number of moves made, so it is set here in place of playing
        // them; 100 moves give 925 points.
        hit = static_cast<std::int16_t>(moves);
        return session.run([] { won(); });
    }
};

TEST_F(LinkedFileWinTest, AWinWithTheTableBehindALinkIsToldAndWritesNothing) {
    plant_link(kTable, Link::symbolic);
    session.keys().keys({key::Space, key::Space});
    const auto out = win_after(100);
    // won() came back by itself after the two keys, without asking for another.
    EXPECT_FALSE(out.script_ended);
    EXPECT_TRUE(screen_holds(kTableLinkLine));
    EXPECT_TRUE(screen_holds("ERROR IN OPEN FILE GAMERCRD.GME"));
    expect_untouched(kTable, Link::symbolic, "win");
    // With no entry made in the table, the win does not go on to store the game either.
    EXPECT_FALSE(test::file_exists(kGames));
}

TEST_F(LinkedFileWinTest, AWinWithTheGamesUnderASecondNameEntersTheTableButStoresNoGame) {
    plant_link(kGames, Link::hard);
    session.keys().key(key::Space);  // topten.dat is missing: a key, and it is made
    session.keys().type_line("winner");
    session.keys().key(key::Space);
    const auto out = win_after(100);
    EXPECT_FALSE(out.script_ended);
    // 925 points with a percent of 92, as the record builder cuts the fraction too.
    EXPECT_EQ(test::read_file(kTable), test::topten_bytes("winner", 925));
    EXPECT_TRUE(showed_anywhere(kGamesLinkLine));
    EXPECT_TRUE(box_shown(10, 40, "ERROR IN SAVING GAME!!! "));
    expect_untouched(kGames, Link::hard, "win");
}

// --- Names that hold no regular file ---

enum class Odd { fifo, device, null_device, socket, directory };

const char* odd_name(Odd kind) {
    switch (kind) {
    case Odd::fifo: return "fifo";
    case Odd::device: return "device";
    case Odd::null_device: return "null_device";
    case Odd::socket: return "socket";
    case Odd::directory: return "directory";
    }
    return "?";
}

// Puts the odd thing under `name`; returns a descriptor to close after the
// test (the socket's), or -1.
int plant(const char* name, Odd kind) {
    // The checks are EXPECT because ASSERT needs a function that returns void, and this one
    // returns the descriptor.
    switch (kind) {
    case Odd::fifo: EXPECT_EQ(mkfifo(name, 0600), 0); return -1;
    // Making a device node takes privileges, a link to an existing one does not. /dev/zero can be
    // read without end, and /dev/null reads as empty and could pass for a store without records.
    case Odd::device: EXPECT_EQ(symlink("/dev/zero", name), 0); return -1;
    case Odd::null_device: EXPECT_EQ(symlink("/dev/null", name), 0); return -1;
    case Odd::directory: EXPECT_EQ(mkdir(name, 0700), 0); return -1;
    case Odd::socket: {
        // Binding puts the name into the directory. The descriptor is handed back so that the
        // socket stays open while the operations meet it.
        const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, name);
        EXPECT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return sock;
    }
    }
    return -1;
}

// The type of the name itself, without following a link, or 0 when nothing is there. The two
// device kinds therefore show as symbolic links.
mode_t type_of(const char* name) {
    struct stat info {};
    return lstat(name, &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Refused for what the name holds: no regular file, or (opened to be
// changed) a symbolic link to one that is none.
bool refused_as_odd(int error) { return records::is_not_a_file(error) || records::is_link_refusal(error); }

// Each operation, refused: true when it gave the failure it should.
struct Refusal {
    const char* what;
    std::function<bool()> refused;
};
std::vector<Refusal> refusals() {
    return {
        {"list", [] {
             const auto out = records::for_each_saved_name([](std::string_view) {});
             // Reading follows links, so for this operation a link refusal does not count: the
             // error has to say that what was reached is no regular file.
             return !out.opened && records::is_not_a_file(out.error);
         }},
        {"load", [] {
             const auto out = records::find_saved_game("x");
             return !out.opened && !out.found;
         }},
        {"store", [] { return refused_as_odd(records::append_saved_game(game_named("x"))); }},
        {"delete", [] {
             const auto out = records::remove_saved_games("x");
             return !out.opened && refused_as_odd(out.rewrite.error);
         }},
        {"table", [] {
             records::DirectoryLock lock;
             // The operands run from left to right, so errno is read just after the failed open,
             // while the lock is still held.
             return !records::open_existing(kTable, true).is_open() && refused_as_odd(errno);
         }},
        {"table created", [] {
             records::DirectoryLock lock;
             bool created = false;
             return !records::open_or_create(kTable, &created).is_open() && refused_as_odd(errno);
         }},
    };
}

class OddFileTest : public ::testing::TestWithParam<Odd> {
protected:
    test::TempDir dir;
};

TEST_P(OddFileTest, EveryOperationRefusesItWithin100Ms) {
    // Both names hold the same kind of thing, so each operation meets it whichever file it uses.
    const int held[] = {plant(kGames, GetParam()), plant(kTable, GetParam())};
    const mode_t games_type = type_of(kGames);
    for (const Refusal& r : refusals()) {
        // In a child, so that an operation that hangs ends the test and not
        // the test program: 0 refused in time, 1 not refused, 2 too slow.
        const auto child = test::start_child([&r] {
            const auto start = std::chrono::steady_clock::now();
            const bool refused = r.refused();
            // Time is checked first: a refusal that came too late gives 2 and not 0.
            if (ms_since(start) > 100) return 2;
            return refused ? 0 : 1;
        });
        // The limit of 2 seconds is only there to catch a hang; the 100 ms limit is measured
        // inside the child, without the cost of starting it.
        const int status = test::wait_child_within(child, 2000);
        EXPECT_EQ(status, 0) << r.what << (status == test::kStillRunning ? ": still waiting after 2 s"
                                           : status == 2                ? ": took longer than 100 ms"
                                                                        : ": not refused");
        // A rewrite that renamed a new file over the name would leave a regular file here, even
        // though the operation reported a refusal.
        EXPECT_EQ(type_of(kGames), games_type) << r.what << ": left what it was";
        EXPECT_FALSE(test::file_exists(records::kTempFile)) << r.what;
    }
    for (int fd : held)
        if (fd >= 0) close(fd);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest,
                         ::testing::Values(Odd::fifo, Odd::device, Odd::null_device, Odd::socket, Odd::directory),
                         [](const auto& info) { return std::string(odd_name(info.param)); });

// A listing tells a file it cannot open from an empty store.
class UnopenableStoreTest : public test::GameFilesTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(UnopenableStoreTest, IsToldAsAnOpenFailureNeverAsAnEmptyStore) {
    ASSERT_EQ(mkdir(kGames, 0700), 0);
    session.keys().keys({GetParam(), key::Space, key::Space});
    session.run_game();
    // The place where box_shown(10, 40, ...) looks, one row down and three columns in. The frame's
    // index is needed here, to compare the order below.
    const int opened = first_frame_with(11, 43, "ERROR IN OPENING FILE!!! ");
    EXPECT_GE(opened, 0);
    EXPECT_FALSE(box_shown(10, 40, "NO RECORDS TO DISPLAY!!! "));
    EXPECT_TRUE(showed_anywhere("SAVEGAME.DAT IS NOT A FILE OF RECORDS"));
    // The failure has to be shown in an earlier frame than the line about no names; the other way
    // round the player would first read of an empty store.
    EXPECT_GT(first_frame_with(11, 33, "NO NAMES TO DISPLAY"), opened);
    EXPECT_EQ(type_of(kGames), static_cast<mode_t>(S_IFDIR));
}

// F3 and F5 are the two keys that list the stored names before asking for one.
INSTANTIATE_TEST_SUITE_P(LoadAndDelete, UnopenableStoreTest, ::testing::Values(key::F3, key::F5));

// --- No wait of any kind under the lock ---

class LockFreeAtEveryWaitTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::Session session;
    test::ProbingBackend probe;
    // waits counts the probes that ran and held_waits those that found the lock taken, which must
    // stay 0.
    int waits = 0, held_waits = 0;
    void SetUp() override {
        // From here the game waits on probe and not on the session's own backend, so these tests
        // queue their keys on probe.
        pc::set_backend(&probe);
        probe.on_wait = [this] {
            // Runs before each wait for input. The lock is tried from another process, as a second
            // game would try it.
            ++waits;
            held_waits += test::directory_lock_free() ? 0 : 1;
        };
        test::pass_start_screen(probe);
    }
};

TEST_F(LockFreeAtEveryWaitTest, ThroughListsStoresLoadsDeletesAndTheirRefusals) {
    test::write_file(kGames, test::join({test::saved_game_bytes("one", {80}), test::saved_game_bytes("two", {77})}));
    probe.key(key::F3);  // list, then load "one" and decline it
    probe.type_line("one");
    probe.keys({key::Space, key::Space});
    probe.type("n");
    probe.key(key::F3);  // a name not stored
    probe.type_line("none");
    probe.key(key::Space);
    // The one move that the stored game "three" will hold. Loading "one" was declined, so nothing
    // else is in the log.
    probe.key(key::Down);
    probe.key(key::F4);  // store
    probe.type_line("three");
    probe.key(key::F5);  // delete
    probe.type_line("two");
    probe.key(key::Space);
    session.run([] { game_main(); });
    // "two" was deleted and "three" appended behind "one", which shows that the store and the
    // delete took effect while the probes ran.
    EXPECT_EQ(test::read_file(kGames),
              test::join({test::saved_game_bytes("one", {80}), test::saved_game_bytes("three", {80})}));

    // The same with the store behind a link, then a directory in its place.
    std::filesystem::remove(kGames);
    std::filesystem::create_directory("elsewhere");
    test::write_file("elsewhere/games.dat", test::saved_game_bytes("theirs", {80}));
    ASSERT_EQ(symlink("elsewhere/games.dat", kGames), 0);
    // game_main() begins with the start screen each time, so its keys are queued again before
    // every run.
    test::pass_start_screen(probe);
    probe.key(key::F4);
    probe.type_line("four");
    probe.keys({key::Space, key::F5});
    probe.type_line("theirs");
    probe.keys({key::Space, key::Space});
    session.run([] { game_main(); });
    EXPECT_EQ(test::read_file("elsewhere/games.dat"), test::saved_game_bytes("theirs", {80}));

    std::filesystem::remove(kGames);
    ASSERT_EQ(mkdir(kGames, 0700), 0);
    test::pass_start_screen(probe);
    probe.keys({key::F3, key::Space, key::Space, key::F4});
    probe.type_line("five");
    probe.key(key::Space);
    session.run([] { game_main(); });

    // Without this check a probe that was never called would also leave held_waits at 0.
    EXPECT_GT(waits, 20);
    EXPECT_EQ(held_waits, 0) << "of " << waits << " waits";
}

// --- Stop signals and the lock ---

int ready_fd = -1;
// The child's hook: tells the test that it is about to wait for the lock.
int tell_lock_wait(pc::sys::Step step, const char*) {
    // Sends one byte just before the wait for the lock, so the test knows how far the child has
    // come. Other steps pass without a word.
    if (step == pc::sys::Step::lock) (void)!write(ready_fd, "w", 1);
    return 0;
}

void note_stop(int signo) { pc::note_stop_signal(signo); }

// As the terminal does: a stop signal is noted, and a wait in a system call
// is interrupted (no SA_RESTART).
void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note_stop;
    sigemptyset(&action.sa_mask);
    // The same three signals that the test sends. Caught like this they no longer kill the child
    // by themselves; the program has to end on its own after noting one.
    for (int signo : {SIGINT, SIGTERM, SIGHUP}) sigaction(signo, &action, nullptr);
}

class StopTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(StopTest, AStopSignalWhileAnOperationWaitsForTheLockEndsTheProgramWithin200Ms) {
    test::write_file(kGames, test::saved_game_bytes("kept", {80}));
    test::write_file(kTable, test::topten_bytes("kept", 900));
    const Bytes games = test::read_file(kGames), table = test::read_file(kTable);
    const struct {
        const char* what;
        std::function<void()> run;
    } operations[] = {
        {"store", [] { records::append_saved_game(game_named("late")); }},
        {"list", [] { records::for_each_saved_name([](std::string_view) {}); }},
        {"load", [] { records::find_saved_game("kept"); }},
        {"delete", [] { records::remove_saved_games("kept"); }},
        {"win", [] {
             // The steps of entering a win: the lock first, then the open and the append under it.
             // The child stops at the first line as long as the other game holds the lock.
             records::DirectoryLock lock;
             records::FileHandle file = records::open_existing(kTable, true);
             records::append_record(file.fd(), kTable, test::topten_bytes("late", 800));
         }},
    };
    // Another game holds the lock meanwhile.
    const int other_game = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Held by the test itself through all rounds, so every child has to wait, whichever operation
    // it runs.
    ASSERT_EQ(flock(other_game, LOCK_EX), 0);
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        for (const auto& op : operations) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            ready_fd = ready[1];
            const auto child = test::start_child([&] {
                // The inherited descriptor shares the test's lock. Closing this copy does not
                // release it while the test keeps its own open.
                close(other_game);
                catch_stop_signals();
                // Set after the handlers, so once the byte has arrived the signals are caught and
                // a fast kill cannot hit a child that is not prepared.
                pc::sys::set_step_hook(tell_lock_wait);
                op.run();
                return 0;  // the operation went through: not what a stop asks for
            });
            // With the test's copy of the write end closed, a child that ends without writing
            // makes the read return 0, where it would otherwise wait for ever.
            close(ready[1]);
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << op.what;
            close(ready[0]);
            // The byte is sent before the lock call, so the child may not be asleep in it yet. The
            // signal has to arrive during the wait, which is the case under test.
            ASSERT_TRUE(test::wait_until_blocked(child.pid)) << op.what;
            kill(child.pid, signo);
            double took = 0;
            const int status = test::wait_child_within(child, 1000, &took);
            // 143 for SIGTERM, 130 for SIGINT and 129 for SIGHUP. A child whose operation went
            // through would give 0.
            EXPECT_EQ(status, 128 + signo) << op.what << ", signal " << signo;
            EXPECT_LT(took, 200) << op.what;
        }
    }
    close(other_game);
    EXPECT_EQ(test::read_file(kGames), games);
    EXPECT_EQ(test::read_file(kTable), table);
    // The directory holds the two files and nothing else, so no stopped operation left a temporary
    // file behind.
    EXPECT_EQ(test::directory_entries(), (std::vector<std::string>{kGames, kTable}));
}

TEST_F(StopTest, ASecondGameIsNeverHeldUpByOddFilesUnderTheLock) {
    // One game works on a savegame.dat that is a FIFO over and over; another
    // enters wins in topten.dat meanwhile. No operation of the second may
    // wait longer than a file operation takes.
    ASSERT_EQ(mkfifo(kGames, 0600), 0);
    const auto first = test::start_child([] {
        // 200 rounds of four operations, 800 refusals in all, keep the lock busy while the second
        // game works. Their results are not looked at here; the child only has to get through them
        // in time.
        for (int i = 0; i < 200; ++i) {
            records::for_each_saved_name([](std::string_view) {});
            records::find_saved_game("x");
            records::append_saved_game(game_named("x"));
            records::remove_saved_games("x");
        }
        return 0;
    });
    const auto second = test::start_child([] {
        double longest = 0;
        for (int i = 0; i < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            {
                // The inner block ends before the time is taken, so each measurement covers the
                // wait for the lock, the open, the append and the release.
                records::DirectoryLock lock;
                bool created = false;
                records::FileHandle file = records::open_or_create(kTable, &created);
                if (records::append_record(file.fd(), kTable, test::topten_bytes("w" + std::to_string(i), 500)) != 0)
                    return 1;
            }
            longest = std::max(longest, ms_since(start));
        }
        return longest < 250 ? 0 : 2;
    });
    EXPECT_EQ(test::wait_child_within(second, 5000), 0) << "2: a win waited 250 ms or more; -2: still waiting";
    EXPECT_EQ(test::wait_child_within(first, 5000), 0);
    // One record for each of the 30 wins: none was lost, written twice or cut short.
    EXPECT_EQ(test::read_file(kTable).size(), 30 * records::kTopTenSize);
}

}  // namespace
