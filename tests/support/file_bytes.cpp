/*
 * Reads, writes and lists files as plain bytes and names. Hex fixtures go through fixture, which
 * loads the text, and decode_hex, which parses it line by line and word by word. Malformed hex or
 * a missing fixture throws, so a test cannot go on with wrong data, while read_file gives empty
 * bytes for a missing file.
 */
#include "tests/support/file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace test {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::runtime_error(std::string("not a hex digit: ") + c);
}
}  // namespace

Bytes decode_hex(const std::string& text) {
    Bytes out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Without a '#', find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const auto star = word.find('*');
            const std::string digits = word.substr(0, star);
            // The count is decimal and applies to the whole word: "0A1B*2" gives 0A 1B 0A 1B, and
            // "00*3" three zero bytes.
            const std::size_t times = star == std::string::npos ? 1 : std::stoul(word.substr(star + 1));
            // Digits pair up within one word only, so "A B" is refused, not read as AB.
            if (digits.size() % 2 != 0) throw std::runtime_error("odd hex group: " + word);
            Bytes group;
            // The first digit is the high half: "7f" gives 7 * 16 + 15 = 127.
            for (std::size_t i = 0; i < digits.size(); i += 2)
                group.push_back(static_cast<std::uint8_t>(hex_digit(digits[i]) << 4 | hex_digit(digits[i + 1])));
            for (std::size_t t = 0; t < times; ++t) out.insert(out.end(), group.begin(), group.end());
        }
    }
    return out;
}

Bytes fixture(const std::string& name) {
    std::ifstream in(std::string(FIXTURES_DIR) + "/" + name);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::stringstream text;
    text << in.rdbuf();
    return decode_hex(text.str());
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting is what makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test
