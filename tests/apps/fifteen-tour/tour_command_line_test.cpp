// The tour's command line: --list names every service, one a line; an
// unknown name is refused with a pointer to --list.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "apps/fifteen-tour/tour_services.h"

namespace {

// What one run printed and how it ended. code stays -1 when the program could not be started or
// did not exit by itself, a value no test here expects.
struct TourRun {
    std::string out;
    int code = -1;
};

TourRun run_tour(const std::string& args) {
    TourRun r;
    // The shell splits args at spaces, so "fcopy fdisplay" arrives as two arguments. Error
    // messages join the output in the pipe, and standard input is never a terminal.
    const std::string command = std::string(FIFTEEN_TOUR_BINARY) + " " + args + " 2>&1 </dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    // pclose() gives a wait status, not the exit code itself. It comes after the pipe is read to
    // its end, so the program is not cut off while writing.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(TourCommandLine, ListNamesEveryServiceOneALine) {
    const TourRun r = run_tour("--list");
    EXPECT_EQ(r.code, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::size_t k = 0;
    for (const tour::Service& s : tour::services()) {
        ASSERT_TRUE(std::getline(lines, line)) << "no line for " << s.name;
        // The name runs to the first space; a line without one is compared whole.
        EXPECT_EQ(line.substr(0, line.find(' ')), s.name);
        EXPECT_NE(line.find(s.description), std::string::npos) << line;
        ++k;
    }
    // Every service has used up one line by now, so a line left over is a failure.
    EXPECT_FALSE(std::getline(lines, line)) << "nothing more: " << line;
    EXPECT_EQ(k, tour::services().size());
}

TEST(TourCommandLine, RefusesWhatItDoesNotKnow) {
    struct Case {
        const char* args;
        int code;
        const char* said;
    } cases[] = {
        {"no-such-service", 2, "fifteen-tour: no service called \"no-such-service\" (fifteen-tour --list names them)"},
        {"fcopy fdisplay", 2, "Usage: fifteen-tour"},
        {"--help", 0, "Usage: fifteen-tour"},
        {"-h", 0, "\nThe manual page fifteen-tour(6) tells more.\n"},
        {"--no-such-option", 2, "fifteen-tour: "},
        {"--terminal fcopy", 1, "fifteen-tour: "},  // no terminal here: it says so
    };
    // The text may stand anywhere in the output, so "fifteen-tour: " accepts any message with that
    // prefix.
    for (const Case& c : cases) {
        const TourRun r = run_tour(c.args);
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << ": " << r.out;
    }
}

}  // namespace
