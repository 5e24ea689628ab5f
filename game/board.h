// The board model, the move log, and the moves themselves.
#pragma once
#include <cstdint>

constexpr int kMaxMoves = 3000;
constexpr int kNameSize = 25;  // 24 characters and the terminator

// One saved game and, as the global `save`, the live move log.
// In memory only: on disk it is laid out byte by byte by the record codec.
// (The store's function save_game() shares the name; the type is then
// spelled `struct save_game`.)
struct save_game {
    char name[kNameSize];
    std::int16_t replay[kMaxMoves];
    std::int16_t rpcount;
};

extern std::int16_t cbox[4][4];
extern std::int16_t box[4][4];
extern std::int16_t truebox[4][4];
extern std::int16_t row, column, hit, mode;
extern struct save_game save;

int reset_game();
int is_ascending();  // 1 while the board is NOT in order, 0 when solved

// Whether the arrow key with this scan code can move a tile now.
bool move_possible(int scan_code);
// Slides the tile for an arrow scan code into the blank (no log, no count).
// Returns false, changing nothing, when the move would leave the board.
bool slide(int scan_code);

// Counts one move in `hit`.
void count_move();
// Appends an arrow scan code to the live log. When the log is full, the loops
// in it (stretches that return to a position already reached) are cut out
// first, so that it still leads from the start board to the live position.
void log_move(int scan_code);

// Puts every game global back to its value at program start.
void reset_game_state();
