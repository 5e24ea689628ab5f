// The lines of a listing of stored names: gathered while the file is read
// (under its lock) and printed once it is closed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class NameLines {
public:
    // The lines are kept in blocks of about block_bytes that are filled in
    // place and never moved, so that a long listing is neither copied as it
    // grows nor written into fresh memory twice.
    explicit NameLines(std::size_t block_bytes = 256 * 1024) : block_bytes_(block_bytes) {}

    // A name on a line of its own (a newline before it), as it is, except
    // for the few characters that the console would act on instead of
    // showing (a name in a file from elsewhere may hold them): those appear
    // as "?".
    void add(std::string_view name);

    // The lines to the console at the cursor, a block a call.
    void print() const;

private:
    std::size_t block_bytes_;
    std::vector<std::string> blocks_;
};
