// Searches the process's own writable memory (data, heap, stacks) for a run
// of bytes, for tests that check a secret does not linger after use. The
// memory is read through /proc/self/mem, so pages below the stack pointer
// and freed heap blocks are read as they stand, without touching them.
#pragma once
#include <string_view>

namespace test {

// True when some writable mapping holds `bytes`. Mappings larger than
// 256 MB (a sanitizer's shadow memory, reserved but never filled) are left
// out. The bytes searched for should live in read-only memory (a string
// literal at namespace scope) so that the search cannot find its own copy.
bool writable_memory_holds(std::string_view bytes);

}  // namespace test
