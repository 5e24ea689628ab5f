// The text screen as values: 80x25 cells of (character, attribute) and the
// hardware cursor. The frame a backend shows is made of these.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kScreenBytes = kRows * kCols * 2;  // 4000
constexpr std::uint8_t kDefaultAttr = 0x07;      // light grey on black

using ScreenCells = std::array<std::uint8_t, kScreenBytes>;

enum class CursorShape : std::uint8_t { Hidden = 0, Solid = 1, Normal = 2 };

struct Cursor {
    int row = 0;  // 0..24
    int col = 0;  // 0..79
    CursorShape shape = CursorShape::Normal;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

// Every cell a light grey space on black, as the adapter comes up. Built
// once at run time: a 4000-byte array computed in a constant expression in
// every Screen's initialiser costs the compiler minutes under the sanitizers.
const ScreenCells& blank_cells();

// Offset of a cell in screen memory: row*160 + col*2 (no range check).
constexpr int cell_offset(int row, int col) { return row * kCols * 2 + col * 2; }

// Cell helpers for tests and backends (row, col must be on screen).
inline std::uint8_t char_at(const ScreenCells& c, int row, int col) { return c[cell_offset(row, col)]; }
inline std::uint8_t attr_at(const ScreenCells& c, int row, int col) { return c[cell_offset(row, col) + 1]; }

}  // namespace pc
