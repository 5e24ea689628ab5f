/*
 * Makes a uniquely named directory the working directory, and returns to the previous one before
 * deleting it.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>

namespace test {

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fifteen-test-XXXXXX").string();
    // mkdtemp writes the final name into pattern.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
}

TempDir::~TempDir() {
    // Error codes keep the destructor from throwing.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace test
