#include "platform/terminal/screen_diff.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/hot_path.h"

namespace pc::terminal {

bool same_cursor(const Cursor& a, const Cursor& b) {
    if (a.shape != b.shape) return false;
    // Where a hidden cursor stands cannot be seen.
    return a.shape == CursorShape::Hidden || (a.row == b.row && a.col == b.col);
}

namespace {

// The cells of one row that differ, a bit a column (columns 0-63 in the
// first word, 64-79 in the second).
using RowMask = std::array<std::uint64_t, 2>;

void mark(RowMask& mask, int col) { mask[static_cast<std::size_t>(col / 64)] |= std::uint64_t{1} << (col % 64); }

// The cells of row that differ between a and b, read four cells (eight
// bytes) at a time: a move changes a few cells of a row.
RowMask row_differences(const ScreenCells& a, const ScreenCells& b, int row) {
    RowMask mask{};
    const std::uint8_t* pa = a.data() + cell_offset(row, 0);
    const std::uint8_t* pb = b.data() + cell_offset(row, 0);
    for (int col = 0; col < kCols; col += 4) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, pa + col * 2, sizeof wa);
        std::memcpy(&wb, pb + col * 2, sizeof wb);
        const std::uint64_t x = wa ^ wb;
        if (x == 0) continue;
        for (int cell = 0; cell < 4; ++cell) {
            // The first cell is in the word's low bytes on a little-endian machine.
            const int shift = std::endian::native == std::endian::little ? 16 * cell : 16 * (3 - cell);
            if ((x >> shift) & 0xFFFF) mark(mask, col + cell);
        }
    }
    return mask;
}

// The runs of one row's marked cells, bridged.
PC_HOT_PATH void row_runs(int row, const RowMask& mask, int bridge, std::vector<CellRun>& runs) {
    int start = -1;  // first cell of the open run, -1 when none is open
    int last = -1;   // last marked cell of the open run
    for (std::size_t word = 0; word < mask.size(); ++word) {
        for (std::uint64_t bits = mask[word]; bits != 0; bits &= bits - 1) {
            const int col = static_cast<int>(word) * 64 + std::countr_zero(bits);
            if (start >= 0 && col - last - 1 > bridge) {
                runs.push_back({row, start, last - start + 1});
                start = -1;
            }
            if (start < 0) start = col;
            last = col;
        }
    }
    if (start >= 0) runs.push_back({row, start, last - start + 1});
}

}  // namespace

std::vector<CellRun> runs_where(const std::function<bool(int row, int col)>& differs, int bridge) {
    std::vector<CellRun> runs;
    for (int row = 0; row < kRows; ++row) {
        RowMask mask{};
        for (int col = 0; col < kCols; ++col)
            if (differs(row, col)) mark(mask, col);
        row_runs(row, mask, bridge, runs);
    }
    return runs;
}

PC_HOT_PATH void changed_runs(const ScreenCells& shown, const ScreenCells& next, std::vector<CellRun>& runs, int bridge) {
    runs.clear();
    // A move changes a few cells of a few rows: the rows that did not change
    // are passed over whole, and the others looked at cell by cell.
    constexpr std::size_t kRowBytes = static_cast<std::size_t>(kCols) * 2;
    for (int row = 0; row < kRows; ++row) {
        const int at = cell_offset(row, 0);
        if (std::memcmp(shown.data() + at, next.data() + at, kRowBytes) == 0) continue;
        row_runs(row, row_differences(shown, next, row), bridge, runs);
    }
}

std::vector<CellRun> whole_screen() {
    std::vector<CellRun> runs;
    runs.reserve(kRows);
    for (int row = 0; row < kRows; ++row) runs.push_back({row, 0, kCols});
    return runs;
}

}  // namespace pc::terminal
