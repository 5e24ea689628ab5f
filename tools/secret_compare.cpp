/*
 * Compares lengths before bytes, so memcmp stays inside the expected text, and wipes with a call
 * the compiler keeps.
 */
#include "tools/secret_compare.h"

#include <cstring>

bool typed_text_equals(const char* typed, std::size_t length, const char* expected) {
    if (!expected || std::strlen(expected) != length) return false;
    return std::memcmp(typed, expected, length) == 0;
}

void wipe(char* bytes, std::size_t length) { explicit_bzero(bytes, length); }
