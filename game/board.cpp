// The board model, the move rule and the move log.
#include "game/board.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/hot_path.h"
#include "platform/keyboard/key_codes.h"

std::int16_t cbox[4][4] = {{1, 4, 15, 7}, {8, 10, 2, 11}, {14, 3, 6, 13}, {12, 9, 5, 0}};
std::int16_t box[4][4];
std::int16_t truebox[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}};
std::int16_t row, column, hit, mode;
struct save_game save;

namespace {

struct Step {
    int drow, dcol;  // where the blank goes
};

// The tile that slides into the blank comes from the cell the blank moves to.
bool step_for(int scan_code, Step& step) {
    switch (scan_code) {
    case pc::scan::Up: step = {1, 0}; return true;
    case pc::scan::Down: step = {-1, 0}; return true;
    case pc::scan::Left: step = {0, 1}; return true;
    case pc::scan::Right: step = {0, -1}; return true;
    default: return false;
    }
}

}  // namespace

int reset_game() {
    std::memcpy(box, cbox, sizeof box);
    row = 3;
    column = 3;
    hit = 0;
    return 0;
}

PC_HOT_PATH int is_ascending() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (box[i][j] != truebox[i][j]) return 1;
    return 0;
}

PC_HOT_PATH bool move_possible(int scan_code) {
    Step s{};
    if (!step_for(scan_code, s)) return false;
    const int r = row + s.drow, c = column + s.dcol;
    return r >= 0 && r <= 3 && c >= 0 && c <= 3;
}

PC_HOT_PATH bool slide(int scan_code) {
    if (!move_possible(scan_code)) return false;
    Step s{};
    step_for(scan_code, s);
    box[row][column] = box[row + s.drow][column + s.dcol];
    row = static_cast<std::int16_t>(row + s.drow);
    column = static_cast<std::int16_t>(column + s.dcol);
    box[row][column] = 0;
    return true;
}

PC_HOT_PATH void count_move() {
    if (hit < INT16_MAX) ++hit;  // a 16-bit count that would wrap saturates instead
}

namespace {

// The board as 16 nibbles, to recognise a position seen before.
std::uint64_t board_key(const std::int16_t b[4][4]) {
    std::uint64_t key = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) key = key << 4 | static_cast<std::uint64_t>(b[i][j] & 0xF);
    return key;
}

// Cuts every loop out of the log: a stretch of moves that comes back to a
// position already reached is dropped. The log still leads from the start
// board to the same position, only by a shorter way.
void erase_loops() {
    std::int16_t saved_box[4][4];
    std::memcpy(saved_box, box, sizeof box);
    const std::int16_t saved_row = row, saved_column = column;

    std::memcpy(box, cbox, sizeof box);
    row = 3;
    column = 3;
    std::vector<std::int16_t> path;
    std::unordered_map<std::uint64_t, std::size_t> seen;  // position -> moves to reach it
    seen[board_key(box)] = 0;
    for (int i = 0; i < save.rpcount; ++i) {
        const std::int16_t move = save.replay[i];
        if (!slide(move)) continue;
        path.push_back(move);
        auto [it, fresh] = seen.try_emplace(board_key(box), path.size());
        if (!fresh) {
            // Back at a known position: forget the loop and what it visited.
            while (path.size() > it->second) path.pop_back();
            for (auto p = seen.begin(); p != seen.end();)
                p = p->second > it->second ? seen.erase(p) : std::next(p);
        }
    }
    std::memcpy(box, saved_box, sizeof box);
    row = saved_row;
    column = saved_column;
    for (std::size_t i = 0; i < path.size(); ++i) save.replay[i] = path[i];
    save.rpcount = static_cast<std::int16_t>(path.size());
}

}  // namespace

PC_HOT_PATH void log_move(int scan_code) {
    if (save.rpcount < 0 || save.rpcount > kMaxMoves) save.rpcount = 0;
    if (save.rpcount == kMaxMoves) erase_loops();
    if (save.rpcount < kMaxMoves) save.replay[save.rpcount++] = static_cast<std::int16_t>(scan_code);
}

void reset_game_state() {
    reset_game();
    mode = 0;
    std::memset(&save, 0, sizeof save);
}
