/*
 * Repeats a depth-first search of the blank's moves under a rising bound until one dive solves the
 * board. Each dive moves tiles in one shared board and takes a move back when it fails, so the
 * next dive starts from the same position. The keys of the moves in force are kept in path, which
 * is the answer once a dive returns -1.
 */
#include "tests/game/shortest_solution.h"

#include <cstdlib>

namespace test {

namespace {

// The blank's step and the key that makes it: Up moves the blank down, etc.
constexpr int kRowStep[4] = {1, -1, 0, 0};
constexpr int kColStep[4] = {0, 0, 1, -1};
constexpr int kKey[4] = {72, 80, 75, 77};
// Index of the move that undoes each move: 0 and 1 cancel, as do 2 and 3, so dive can skip
// stepping straight back.
constexpr int kOpposite[4] = {1, 0, 3, 2};

struct Search {
    int cells[16];
    int blank;
    std::vector<int> path;

    // Manhattan distance plus linear conflicts: never more than the moves left.
    int estimate() const {
        int total = 0;
        for (int i = 0; i < 16; ++i)
            if (cells[i] != 0) {
                const int goal = cells[i] - 1;
                total += std::abs(i / 4 - goal / 4) + std::abs(i % 4 - goal % 4);
            }
        for (int line = 0; line < 4; ++line)
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b) {
                    const int x = cells[line * 4 + a], y = cells[line * 4 + b];
                    if (x && y && (x - 1) / 4 == line && (y - 1) / 4 == line && x > y) total += 2;
                    const int u = cells[a * 4 + line], v = cells[b * 4 + line];
                    if (u && v && (u - 1) % 4 == line && (v - 1) % 4 == line && u > v) total += 2;
                }
        return total;
    }

    // -1 when solved within bound, else the least bound that exceeded it.
    int dive(int moves, int bound, int last) {
        const int h = estimate();
        if (moves + h > bound) return moves + h;
        if (h == 0) return -1;
        int least = 1 << 30;
        for (int m = 0; m < 4; ++m) {
            if (last >= 0 && m == kOpposite[last]) continue;
            const int r = blank / 4 + kRowStep[m], c = blank % 4 + kColStep[m];
            if (r < 0 || r > 3 || c < 0 || c > 3) continue;
            const int from = blank, to = r * 4 + c;
            cells[from] = cells[to];
            cells[to] = 0;
            blank = to;
            path.push_back(kKey[m]);
            const int t = dive(moves + 1, bound, m);
            // Returns before the undoing below, so path still holds the whole solution.
            if (t == -1) return -1;
            if (t < least) least = t;
            path.pop_back();
            blank = from;
            cells[to] = cells[from];
            cells[from] = 0;
        }
        return least;
    }
};

}  // namespace

// The board must hold one 0 and the tiles 1 to 15 in a solvable order, as nothing else ends the
// loop. A solved board gives an empty path.
std::vector<int> shortest_solution(const std::int16_t board[4][4]) {
    Search s{};
    for (int i = 0; i < 16; ++i) {
        s.cells[i] = board[i / 4][i % 4];
        if (s.cells[i] == 0) s.blank = i;
    }
    for (int bound = s.estimate();;) {
        const int t = s.dive(0, bound, -1);
        if (t == -1) return s.path;
        bound = t;
    }
}

}  // namespace test
