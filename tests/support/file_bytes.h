// Bytes of files for the file tests: hex fixtures from tests/fixtures and
// whole files in the test's directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

// Decodes a hex fixture: pairs of hex digits, with whitespace ignored, "#"
// starting a comment to the end of the line, and "XX*N" standing for N
// bytes of XX (a record is mostly zeros).
Bytes decode_hex(const std::string& text);
// The hex fixture tests/fixtures/<name>, decoded.
Bytes fixture(const std::string& name);

Bytes read_file(const std::string& path);  // empty when missing
void write_file(const std::string& path, const Bytes& bytes);
bool file_exists(const std::string& path);
// The names in the current directory, sorted.
std::vector<std::string> directory_entries();

}  // namespace test
