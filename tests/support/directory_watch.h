// Waiting for what another process does to the files of a directory: the
// wait looks again whenever something in the directory changes, with no
// sleeping and no spinning, and gives up after a time limit.
#pragma once
#include <filesystem>
#include <functional>

namespace test {

// Whether done() came true within timeout_ms; it is asked at once, then
// after each change to a file in dir (created, written, moved in).
bool wait_until_in(const std::filesystem::path& dir, const std::function<bool()>& done, int timeout_ms = 5000);

}  // namespace test
