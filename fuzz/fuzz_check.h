// What a fuzz target does when a property fails: abort, so that libFuzzer
// keeps the input that broke it.
#pragma once
#include <cstdlib>

namespace fuzz {
inline void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace fuzz
