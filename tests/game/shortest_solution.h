// A small IDA* search for a shortest solution of a board, as the arrow keys'
// scan codes that play it.
#pragma once
#include <cstdint>
#include <vector>

namespace test {
std::vector<int> shortest_solution(const std::int16_t board[4][4]);
}
