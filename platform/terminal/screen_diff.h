// What must be sent to a terminal to turn the frame it shows into the next
// one: runs of cells that changed, row by row, and whether the cursor moved
// or changed its shape. Nothing here knows a terminal; the painter turns the
// runs into bytes.
#pragma once
#include <functional>
#include <vector>

#include "platform/video/text_cells.h"

namespace pc::terminal {

// Cells row, col .. col + length - 1, all on one row.
struct CellRun {
    int row = 0;
    int col = 0;
    int length = 0;
    bool operator==(const CellRun&) const = default;
};

// Two changed cells of a row with at most this many unchanged ones between
// them go out as one run: sending a few cells again costs fewer bytes than
// moving the terminal's cursor over them (a move is 3 to 8 bytes).
constexpr int kBridgeCells = 3;

// Whether the two cursors look the same (a hidden one looks the same
// wherever it stands).
bool same_cursor(const Cursor& a, const Cursor& b);

// The runs of the cells that differ between shown and next, top to bottom,
// left to right, never overlapping, into runs (emptied first): a painter
// that keeps its vector from frame to frame allocates nothing for them.
void changed_runs(const ScreenCells& shown, const ScreenCells& next, std::vector<CellRun>& runs,
                  int bridge = kBridgeCells);

// Runs of the cells for which differs(row, col) holds, bridged as above:
// what must be sent to a terminal whose screen already shows every other
// cell (a screen just cleared, say).
std::vector<CellRun> runs_where(const std::function<bool(int row, int col)>& differs, int bridge = kBridgeCells);

// Every cell of the screen, one run a row: what a terminal whose contents
// are unknown needs.
std::vector<CellRun> whole_screen();

}  // namespace pc::terminal
