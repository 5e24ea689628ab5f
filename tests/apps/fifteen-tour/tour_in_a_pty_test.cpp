// The real tour in a pseudo-terminal, as a user runs it: a stop signal ends
// it in the middle of a long copy or of a wait for the printer, with the
// stop's exit code and the terminal handed back, and its password never
// reaches a program it starts.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/terminal/pty_program.h"
#include "tests/platform/terminal/terminal_handed_back.h"
#include "tests/support/directory_watch.h"
#include "tests/support/fake_printer.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using test::Ending;
using test::PtyOptions;
using test::PtyProgram;

struct Stop {
    const char* name;
    int signo;
    int exit_code;
};
constexpr Stop kStops[] = {{"SIGTERM", SIGTERM, 143}, {"SIGINT", SIGINT, 130}, {"SIGHUP", SIGHUP, 129}};

std::unique_ptr<PtyProgram> start_tour(const char* service) {
    PtyOptions options;
    options.args = {service};
    return std::make_unique<PtyProgram>(FIFTEEN_TOUR_BINARY, options);
}

// Answers the tour's question once it is asked.
void answer(PtyProgram& tour, const char* question, const std::string& typed) {
    ASSERT_TRUE(tour.wait_for(question)) << "never asked: " << question << "\n" << tour.output();
    tour.send(typed + "\r");
}

off_t size_of(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

void expect_stopped(PtyProgram& tour, const Stop& stop) {
    const Ending end = tour.wait_end();
    ASSERT_TRUE(end.ended) << "still running after " << stop.name;
    EXPECT_EQ(end.signal, 0) << "killed by signal " << end.signal << " instead of leaving\n" << tour.output();
    EXPECT_EQ(end.exit_code, stop.exit_code);
    test::expect_terminal_handed_back(tour);
}

TEST(TourInAPty, AStopSignalEndsACopyThatIsUnderway) {
    std::vector<std::unique_ptr<PtyProgram>> tours;
    for (const Stop& stop : kStops) {
        SCOPED_TRACE(stop.name);
        tours.push_back(start_tour("fcopy"));
        PtyProgram& tour = *tours.back();
        answer(tour, "Copy the file:", "/dev/zero");
        answer(tour, "Into the file:", "zeros.dat");
        const std::filesystem::path copy = std::filesystem::path(tour.dir()) / "zeros.dat";
        ASSERT_TRUE(test::wait_until_in(tour.dir(), [&] { return size_of(copy) > 0; })) << "the copy never began";
        tour.signal(stop.signo);
    }
    for (std::size_t i = 0; i < tours.size(); ++i) {
        SCOPED_TRACE(kStops[i].name);
        expect_stopped(*tours[i], kStops[i]);
    }
}

TEST(TourInAPty, AStopSignalEndsTheWaitForAPrinterThatNeverEndsAndTheCommand) {
    test::TempDir dir;
    test::FakePrinter lp{dir.path()};
    lp.hang(true);
    struct Page {
        const char* name;
        std::string text;
    } pages[] = {
        // Sent whole into the pipe: the tour waits for the command to end.
        {"a short page", "one line\n"},
        // More than a pipe holds, with no line end: the tour waits to send it.
        {"a long page", std::string(300000, 'x')},
        // A sheet sent, then the pause for the next: the stop comes at a key wait.
        {"two sheets", [] {
             std::string lines;
             for (int k = 0; k < 60; ++k) lines += "line " + std::to_string(k) + "\n";
             return lines;
         }()},
    };
    struct Run {
        const Stop* stop;
        const Page* page;
        std::unique_ptr<PtyProgram> tour;
        int job;
    };
    std::vector<Run> runs;
    for (const Page& page : pages)
        for (const Stop& stop : kStops) {
            SCOPED_TRACE(std::string(page.name) + ", " + stop.name);
            Run run{&stop, &page, start_tour("fprint"), lp.jobs()};
            PtyProgram& tour = *run.tour;
            std::ofstream(std::filesystem::path(tour.dir()) / "page.txt", std::ios::binary) << page.text;
            answer(tour, "Name of the file:", "page.txt");
            const std::filesystem::path pid = lp.pid_file(run.job);
            ASSERT_TRUE(test::wait_until_in(pid.parent_path(), [&] { return std::filesystem::exists(pid); }))
                << "the printer command never started";
            tour.signal(stop.signo);
            runs.push_back(std::move(run));
        }
    for (Run& run : runs) {
        SCOPED_TRACE(std::string(run.page->name) + ", " + run.stop->name);
        expect_stopped(*run.tour, *run.stop);
        // The printer command went with the tour.
        pid_t command = -1;
        std::ifstream(lp.pid_file(run.job)) >> command;
        ASSERT_GT(command, 0);
        EXPECT_EQ(::kill(command, 0), -1) << "the printer command still runs";
        EXPECT_EQ(errno, ESRCH);
    }
}

// A paste reaches the program in one burst, far more keys than the PC's
// keyboard buffer holds: every key arrives, the Enter and Ctrl+Z at its end
// too, so fcreate ends with the whole text in the file.
TEST(TourInAPty, APasteLongerThanTheKeyboardBufferArrivesWhole) {
    std::unique_ptr<PtyProgram> tour = start_tour("fcreate");
    answer(*tour, "Name of the new file:", "pasted.txt");
    ASSERT_TRUE(tour->wait_for("Data Input:")) << tour->output();
    std::string first, second;
    for (int k = 0; k < 150; ++k) first += static_cast<char>('a' + k % 26);
    for (int k = 0; k < 60; ++k) second += static_cast<char>('0' + k % 10);
    tour->send(first + "\r" + second + "\r\x1a\r");
    ASSERT_TRUE(tour->wait_for("(the service returned 1)")) << "fcreate never saw the end of the paste";
    std::ifstream in(std::filesystem::path(tour->dir()) / "pasted.txt", std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(stored, first + "\r\n" + second + "\r\n");
}

TEST(TourInAPty, ThePasswordGivenInTheEnvironmentNeverReachesTheProgramsItStarts) {
    test::TempDir dir;
    test::FakePrinter lp{dir.path()};
    test::ScopedEnv env;
    env.set("FIFTEEN_TOUR_PASSWORD", "s3cret");
    {
        std::unique_ptr<PtyProgram> tour = start_tour("fprint");
        std::ofstream(std::filesystem::path(tour->dir()) / "page.txt") << "one line\n";
        answer(*tour, "Name of the file:", "page.txt");
        ASSERT_TRUE(tour->wait_for("(the service returned 1)")) << tour->output();
        ASSERT_EQ(lp.jobs(), 1);
        const std::string seen = lp.environment(0);
        EXPECT_NE(seen.find("FAKE_LP_DIR="), std::string::npos) << "the fake printer's environment was kept";
        EXPECT_EQ(seen.find("FIFTEEN_TOUR_PASSWORD"), std::string::npos) << seen;
        EXPECT_EQ(seen.find("s3cret"), std::string::npos) << seen;
    }
    // The tour itself still has it: its prompt takes it.
    std::unique_ptr<PtyProgram> tour = start_tour("get_pw");
    ASSERT_TRUE(tour->wait_for("get_pw")) << tour->output();
    tour->send("s3cret\r");
    EXPECT_TRUE(tour->wait_for("Right password.")) << tour->output();
}

}  // namespace
