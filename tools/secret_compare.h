// Comparing a typed password with the expected one, and wiping it.
#pragma once
#include <cstddef>

// True when the `length` typed bytes are exactly `expected` (a NUL-terminated
// text). A typed 0 byte (the first half of a key without a character) is a
// typed byte like any other, never an early end of the text.
bool typed_text_equals(const char* typed, std::size_t length, const char* expected);

// Overwrites the bytes so that the typed text does not linger in memory.
void wipe(char* bytes, std::size_t length);
