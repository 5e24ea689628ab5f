// Helpers for toolkit tests: a recognisable background, and the set of cells
// that an operation changed.
#pragma once
#include <set>
#include <utility>

#include "platform/video/screen_memory.h"

namespace test {

using CellSet = std::set<std::pair<int, int>>;  // (row, column)

// Every cell becomes ch in attr, so that a written space in attribute 7
// still shows as a change.
inline void fill_screen(std::uint8_t ch = '.', std::uint8_t attr = 0x71) {
    for (int i = 0; i < pc::kScreenBytes; i += 2) {
        pc::screen().cells[i] = ch;
        pc::screen().cells[i + 1] = attr;
    }
}

inline CellSet changed_cells(const pc::ScreenCells& before, const pc::ScreenCells& after) {
    CellSet out;
    for (int r = 0; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c)
            if (pc::char_at(before, r, c) != pc::char_at(after, r, c) ||
                pc::attr_at(before, r, c) != pc::attr_at(after, r, c))
                out.insert({r, c});
    return out;
}

inline CellSet rectangle(int top, int left, int bottom, int right) {
    CellSet out;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) out.insert({r, c});
    return out;
}

}  // namespace test
