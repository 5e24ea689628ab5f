/*
 * Compares the runs of changed cells found between two screens with lists worked out by hand and
 * with a slow, plain reference. Most screens start blank and take a few edits, and the diff is
 * asked for runs of row, first column and length. Generated changes then go through both the diff
 * and the reference, which must agree for several bridge widths. Runs chosen by a predicate, and
 * the cursor comparison, are checked apart from that path.
 */
#include "platform/terminal/screen_diff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pc::terminal::CellRun;

// The runs between two screens, through one vector kept from call to call
// as the painter keeps it (so that runs left from an earlier call would show).
const std::vector<CellRun>& runs_between(const pc::ScreenCells& shown, const pc::ScreenCells& next,
                                         int bridge = pc::terminal::kBridgeCells) {
    // Each call overwrites the vector the last returned reference points to, so a result must be
    // compared or copied before the next call.
    static std::vector<CellRun> runs;
    pc::terminal::changed_runs(shown, next, runs, bridge);
    return runs;
}

struct Edit {
    int row, col;
    std::uint8_t ch, attr;
};

pc::ScreenCells edited(const std::vector<Edit>& edits) {
    pc::ScreenCells cells = pc::blank_cells();
    for (const Edit& e : edits) {
        // A cell is two bytes, the character and then its attribute, and cell_offset gives the
        // place of the first. A later edit of the same cell replaces an earlier one.
        cells[pc::cell_offset(e.row, e.col)] = e.ch;
        cells[pc::cell_offset(e.row, e.col) + 1] = e.attr;
    }
    return cells;
}

struct DiffCase {
    const char* what;
    std::vector<Edit> edits;  // made to a blank screen
    // The most unchanged cells that may lie between two changed ones and still be sent within one
    // run.
    int bridge;
    std::vector<CellRun> runs;
};

TEST(ScreenDiff, RunsOfChangedCells) {
    const std::uint8_t grey = pc::kDefaultAttr;
    const DiffCase cases[] = {
        {"nothing changed", {}, 3, {}},
        {"one character", {{12, 48, '1', grey}}, 3, {{12, 48, 1}}},
        {"only the colour", {{0, 0, ' ', 0x1F}}, 3, {{0, 0, 1}}},
        {"a character that looks the same is still sent", {{5, 5, ' ', 0x08}}, 3, {{5, 5, 1}}},
        {"two cells side by side", {{12, 48, '1', grey}, {12, 49, '3', grey}}, 3, {{12, 48, 2}}},
        {"a gap of 3 is bridged", {{1, 10, 'a', grey}, {1, 14, 'b', grey}}, 3, {{1, 10, 5}}},
        {"a gap of 4 is not", {{1, 10, 'a', grey}, {1, 15, 'b', grey}}, 3, {{1, 10, 1}, {1, 15, 1}}},
        {"no bridge at all", {{1, 10, 'a', grey}, {1, 12, 'b', grey}}, 0, {{1, 10, 1}, {1, 12, 1}}},
        {"a run never wraps to the next row", {{3, 79, 'a', grey}, {4, 0, 'b', grey}}, 3, {{3, 79, 1}, {4, 0, 1}}},
        {"the bottom-right cell", {{24, 79, 'z', 0x4E}}, 3, {{24, 79, 1}}},
        {"the top-left cell", {{0, 0, '1', 0x2E}}, 3, {{0, 0, 1}}},
        {"rows in order, top to bottom",
         {{14, 48, '1', grey}, {14, 49, '3', grey}, {12, 48, ' ', 0x70}, {0, 0, '2', 0x2E}},
         3,
         {{0, 0, 1}, {12, 48, 1}, {14, 48, 2}}},
    };
    const pc::ScreenCells before = pc::blank_cells();
    const pc::Cursor cursor{};
    for (const DiffCase& c : cases) {
        EXPECT_EQ(runs_between(before, edited(c.edits), c.bridge), c.runs) << c.what;
        EXPECT_TRUE(pc::terminal::same_cursor(cursor, cursor)) << c.what;
    }
}

TEST(ScreenDiff, AWholeRowIsOneRun) {
    std::vector<Edit> row;
    for (int col = 0; col < pc::kCols; ++col) row.push_back({7, col, 'x', 0x1E});
    EXPECT_EQ(runs_between(pc::blank_cells(), edited(row)), (std::vector<CellRun>{{7, 0, pc::kCols}}));
}

TEST(ScreenDiff, EveryCellChangedIsTheWholeScreen) {
    // Every cell changed: the runs cover the screen exactly, as the full repaint does.
    pc::ScreenCells all = pc::blank_cells();
    // Steps by two to change characters and leave attributes alone. i / 2 is the cell's number, so
    // cell 27 gets 'b'.
    for (int i = 0; i < pc::kScreenBytes; i += 2) all[i] = 'a' + (i / 2) % 26;
    EXPECT_EQ(runs_between(pc::blank_cells(), all), pc::terminal::whole_screen());
    // The shared vector still holds the whole screen from the line above, so this also fails if
    // the diff does not clear it first.
    EXPECT_TRUE(runs_between(all, all).empty());
}

// The runs read cell by cell, as the diff must find them however it reads
// the rows.
std::vector<CellRun> runs_cell_by_cell(const pc::ScreenCells& a, const pc::ScreenCells& b, int bridge) {
    std::vector<CellRun> runs;
    for (int row = 0; row < pc::kRows; ++row) {
        std::vector<int> changed;  // the columns that differ
        for (int col = 0; col < pc::kCols; ++col)
            if (pc::char_at(a, row, col) != pc::char_at(b, row, col) || pc::attr_at(a, row, col) != pc::attr_at(b, row, col))
                changed.push_back(col);
        // A column close enough to the run before it joins it.
        for (const int col : changed) {
            // The gap is counted from the first column after the run: with a run at column 10 of
            // length 1, column 14 gives 14 - 11 = 3, joins at a bridge of 3, and the length
            // becomes 5. Neighbours have a gap of 0 and join even without a bridge. The row test
            // is needed because column 0 after a run ending at column 79 would give -80 and join
            // across rows.
            const bool joins = !runs.empty() && runs.back().row == row && col - (runs.back().col + runs.back().length) <= bridge;
            if (joins) runs.back().length = col - runs.back().col + 1;
            else runs.push_back({row, col, 1});
        }
    }
    return runs;
}

TEST(ScreenDiff, AnyChangeOfCharacterOrColourInAnyColumnIsFound) {
    // Changes of either byte of a cell, in every column (each of the four
    // cells a word holds, and the columns past the 64th), a few to a row.
    std::uint32_t x = 7;
    // Unsigned arithmetic wraps by definition and the seed is fixed, so a failing round comes out
    // the same on each run.
    const auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    for (int round = 0; round < 200; ++round) {
        pc::ScreenCells before = pc::blank_cells(), after = before;
        const int changes = 1 + static_cast<int>(next() >> 24) % 12;
        for (int i = 0; i < changes; ++i) {
            const std::uint32_t r = next();
            const int at = pc::cell_offset(static_cast<int>((r >> 8) % pc::kRows), static_cast<int>((r >> 16) % pc::kCols));
            // The low bit picks the character or the attribute. The mask is 1 to 32, never 0, so
            // each step alters its byte; two steps on one byte may cancel out, which does no harm
            // because the reference reads the finished screens.
            after[static_cast<std::size_t>(at + (r & 1))] ^= static_cast<std::uint8_t>(1 + (r >> 27));
        }
        const int bridge = round % 5;
        EXPECT_EQ(runs_between(before, after, bridge), runs_cell_by_cell(before, after, bridge))
            << "round " << round;
    }
}

struct WhereCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*differs)(int row, int col);
    std::vector<CellRun> runs;
};

TEST(ScreenDiff, RunsWhereCellsDifferFromWhatTheScreenShows) {
    const WhereCase cases[] = {
        {"nothing differs", [](int, int) { return false; }, {}},
        {"a frame: the edges of each row, the whole top row",
         [](int row, int col) { return row == 0 || col == 0 || col == pc::kCols - 1; },
         [] {
             std::vector<CellRun> runs{{0, 0, pc::kCols}};
             for (int row = 1; row < pc::kRows; ++row) {
                 runs.push_back({row, 0, 1});
                 runs.push_back({row, pc::kCols - 1, 1});
             }
             return runs;
         }()},
        {"gaps of three are bridged, of four not",
         [](int row, int col) { return row == 4 && (col == 10 || col == 14 || col == 19); },
         {{4, 10, 5}, {4, 19, 1}}},
    };
    // No bridge is passed here, so the last case holds runs_where to a bridge of three by itself.
    for (const WhereCase& c : cases) EXPECT_EQ(pc::terminal::runs_where(c.differs), c.runs) << c.what;
}

struct CursorCase {
    const char* what;
    pc::Cursor before, after;
    bool changed;
};

TEST(ScreenDiff, TheCursor) {
    using pc::CursorShape;
    const CursorCase cases[] = {
        {"still", {3, 4, CursorShape::Normal}, {3, 4, CursorShape::Normal}, false},
        {"moved", {3, 4, CursorShape::Normal}, {3, 5, CursorShape::Normal}, true},
        {"to another row", {3, 4, CursorShape::Normal}, {4, 4, CursorShape::Normal}, true},
        {"moved while hidden", {3, 4, CursorShape::Hidden}, {20, 0, CursorShape::Hidden}, false},
        {"hidden", {3, 4, CursorShape::Normal}, {3, 4, CursorShape::Hidden}, true},
        {"shown", {3, 4, CursorShape::Hidden}, {3, 4, CursorShape::Normal}, true},
        {"made solid", {3, 4, CursorShape::Normal}, {3, 4, CursorShape::Solid}, true},
    };
    const pc::ScreenCells cells = pc::blank_cells();
    for (const CursorCase& c : cases) {
        // Position counts only while the cursor can be seen: two hidden cursors at different
        // places are the same, but a change of shape alone is a difference.
        EXPECT_EQ(!pc::terminal::same_cursor(c.before, c.after), c.changed) << c.what;
        // The diff is not given the cursor, so equal cells yield no runs even when it changed, and
        // only same_cursor reports that.
        EXPECT_TRUE(runs_between(cells, cells).empty()) << c.what;
    }
}

}  // namespace
