/*
 * Writes a shell script named lp into a directory of its own and puts that directory first on
 * PATH, so that a program started from the test finds it there. Test and script talk only through
 * files in that directory: the setters leave status, read-nothing and hang for later runs to look
 * up, and each run leaves numbered files for the getters. The environment is process-wide, so the
 * destructor sets PATH back and drops the variables.
 */
#include "tests/support/fake_printer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

namespace {
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

FakePrinter::FakePrinter(const std::filesystem::path& dir) : dir_(dir / "fake-lp") {
    std::filesystem::create_directories(dir_);
    const std::filesystem::path lp = dir_ / "lp";
    // A run takes the old count as its number and stores the count plus one: the first run writes
    // args.0 and leaves 1 in count. The hang test comes before any reading, so it wins over
    // read-nothing. The pid file is renamed into place once written, and exec keeps the shell's
    // pid for the sleep, so the noted pid is the process to kill.
    std::ofstream(lp) << "#!/bin/sh\n"
                         "d=\"$FAKE_LP_DIR\"\n"
                         "n=$(cat \"$d/count\" 2>/dev/null || echo 0)\n"
                         "echo $((n + 1)) > \"$d/count\"\n"
                         "printf '%s' \"$*\" > \"$d/args.$n\"\n"
                         "env > \"$d/env.$n\"\n"
                         "if [ -e \"$d/hang\" ]; then echo $$ > \"$d/pid.$n.part\"; "
                         "mv \"$d/pid.$n.part\" \"$d/pid.$n\"; exec sleep 100000; fi\n"
                         "if [ -e \"$d/read-nothing\" ]; then : > \"$d/job.$n\"; else cat > \"$d/job.$n\"; fi\n"
                         "s=$(cat \"$d/status\" 2>/dev/null || echo 0)\n"
                         "[ \"$s\" = 0 ] || echo 'lp: Error - no default destination' >&2\n"
                         "exit $s\n";
    // A stream creates the file without execute permission, and the PATH search needs it.
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    saved_path_ = path != nullptr ? path : "/usr/bin:/bin";
    // The old PATH stays behind the new entry, as the script itself needs cat, env, mv and sleep.
    setenv("PATH", (dir_.string() + ":" + saved_path_).c_str(), 1);
    setenv("FAKE_LP_DIR", dir_.c_str(), 1);
    unsetenv("FIFTEEN_PRINTER");
    unsetenv("FIFTEEN_PRINTER_DEVICE");
}

FakePrinter::~FakePrinter() {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("FAKE_LP_DIR");
    unsetenv("FIFTEEN_PRINTER");
    unsetenv("FIFTEEN_PRINTER_DEVICE");
}

void FakePrinter::exit_status(int status) { std::ofstream(dir_ / "status") << status; }

void FakePrinter::read_nothing(bool on) {
    if (on) std::ofstream(dir_ / "read-nothing") << "";
    else std::filesystem::remove(dir_ / "read-nothing");
}

void FakePrinter::hang(bool on) {
    if (on) std::ofstream(dir_ / "hang") << "";
    else std::filesystem::remove(dir_ / "hang");
}

// Counts runs that have started, including one that still hangs; before the first run there is no
// count file and the empty text means 0.
int FakePrinter::jobs() const {
    const std::string n = read_file(dir_ / "count");
    return n.empty() ? 0 : std::stoi(n);
}

std::string FakePrinter::job(int n) const { return read_file(dir_ / ("job." + std::to_string(n))); }

std::string FakePrinter::arguments(int n) const { return read_file(dir_ / ("args." + std::to_string(n))); }

std::string FakePrinter::environment(int n) const { return read_file(dir_ / ("env." + std::to_string(n))); }

std::filesystem::path FakePrinter::pid_file(int n) const { return dir_ / ("pid." + std::to_string(n)); }

}  // namespace test
