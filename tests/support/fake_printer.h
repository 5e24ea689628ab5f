// A fake `lp` first on PATH, for tests of the printer stream: each run keeps
// its arguments and the bytes it read, and ends with the status the test
// asks for (writing a line to its standard error when that is not 0).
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
    int jobs() const;                       // runs so far
    std::string job(int n) const;           // bytes run n read (0 first)
    std::string arguments(int n) const;     // its arguments, blank-separated

private:
    std::filesystem::path dir_;
    std::string saved_path_;
};

}  // namespace test
