// A mouse report for tests: the pointer on a text cell, with buttons held.
#pragma once
#include <cstdint>

#include "platform/mouse/mouse_input.h"

namespace test {

inline pc::MouseReport cell(int row, int col, std::uint8_t buttons = 0) {
    return {row, col, col * 8, row * 480 / 25, buttons};
}

}  // namespace test
