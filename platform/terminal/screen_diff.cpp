#include "platform/terminal/screen_diff.h"

#include <cstring>

namespace pc::terminal {
namespace {

bool same_cell(const ScreenCells& a, const ScreenCells& b, int row, int col) {
    const int at = cell_offset(row, col);
    return a[at] == b[at] && a[at + 1] == b[at + 1];
}

bool same_cursor(const Cursor& a, const Cursor& b) {
    if (a.shape != b.shape) return false;
    // Where a hidden cursor stands cannot be seen.
    return a.shape == CursorShape::Hidden || (a.row == b.row && a.col == b.col);
}

}  // namespace

namespace {

// The runs of one row's cells for which differs(col) holds, bridged.
template <class Differs>
void row_runs(int row, const Differs& differs, int bridge, std::vector<CellRun>& runs) {
    int start = -1;  // first cell of the open run, -1 when none is open
    int last = -1;   // last differing cell of the open run
    for (int col = 0; col < kCols; ++col) {
        if (!differs(col)) continue;
        if (start >= 0 && col - last - 1 > bridge) {
            runs.push_back({row, start, last - start + 1});
            start = -1;
        }
        if (start < 0) start = col;
        last = col;
    }
    if (start >= 0) runs.push_back({row, start, last - start + 1});
}

}  // namespace

std::vector<CellRun> runs_where(const std::function<bool(int row, int col)>& differs, int bridge) {
    std::vector<CellRun> runs;
    for (int row = 0; row < kRows; ++row) row_runs(row, [&](int col) { return differs(row, col); }, bridge, runs);
    return runs;
}

ScreenChanges diff_screens(const ScreenCells& shown, const Cursor& shown_cursor, const ScreenCells& next,
                           const Cursor& next_cursor, int bridge) {
    ScreenChanges changes;
    changes.cursor_changed = !same_cursor(shown_cursor, next_cursor);
    // A move changes a few cells of a few rows: the rows that did not change
    // are passed over whole, and the others looked at cell by cell.
    constexpr std::size_t kRowBytes = static_cast<std::size_t>(kCols) * 2;
    for (int row = 0; row < kRows; ++row) {
        const int at = cell_offset(row, 0);
        if (std::memcmp(shown.data() + at, next.data() + at, kRowBytes) == 0) continue;
        row_runs(row, [&](int col) { return !same_cell(shown, next, row, col); }, bridge, changes.runs);
    }
    return changes;
}

std::vector<CellRun> whole_screen() {
    std::vector<CellRun> runs;
    runs.reserve(kRows);
    for (int row = 0; row < kRows; ++row) runs.push_back({row, 0, kCols});
    return runs;
}

}  // namespace pc::terminal
