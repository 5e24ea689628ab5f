// A fake `lp` first on PATH, for tests of the printer stream: each run keeps
// its arguments, its environment and the bytes it read, and ends with the
// status the test asks for (writing a line to its standard error when that
// is not 0), or hangs, reading nothing, until it is killed.
#pragma once
#include <filesystem>
#include <string>

namespace test {

class FakePrinter {
public:
    explicit FakePrinter(const std::filesystem::path& dir);
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    void exit_status(int status);           // of the next runs
    void read_nothing(bool on);             // end at once, without reading
    void hang(bool on);                     // never end, read nothing (a sleep of the next runs)
    int jobs() const;                       // runs so far
    std::string job(int n) const;           // bytes run n read (0 first)
    std::string arguments(int n) const;     // its arguments, blank-separated
    std::string environment(int n) const;   // its environment, NAME=value a line
    // Where a hanging run n writes its process id, once it runs (the file
    // appears whole).
    std::filesystem::path pid_file(int n) const;

private:
    std::filesystem::path dir_;
    std::string saved_path_;
};

}  // namespace test
