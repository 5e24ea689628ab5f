// Bytes the terminal backend writes for one accepted move, against the bytes
// of one full repaint of the board screen. Runs the real fifteen in an 80x25
// pseudo-terminal under TERM=xterm-256color and alternates Down and Up (two
// legal moves from the starting board, whose blank is at the bottom right),
// reading what the game writes after each key until it goes quiet.
//
//   terminal_move_bytes_bench [path/to/fifteen] [moves]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/pty_game.h"

int main(int argc, char** argv) {
    const std::string binary = bench::fifteen_path(argc, argv);
    const int moves = argc > 2 ? std::max(2, std::atoi(argv[2])) : 1000;
    const char* term = "xterm-256color";
    // Application cursor keys: curses switches the keypad on (smkx), so
    // xterm's arrows arrive as SS3 sequences.
    const char* down = "\033OB";
    const char* up = "\033OA";

    bench::PtyGame game(binary, term, 80, 25);
    const std::size_t first_board = bench::reach_board(game);
    if (first_board == 0) {
        std::fprintf(stderr, "%s showed no board (is it the game?)\n", binary.c_str());
        return 1;
    }

    // A resize makes the backend repaint every cell: that is a full repaint.
    game.resize(81, 25);
    game.read_until_quiet(1000, 200);
    game.resize(80, 25);
    const std::size_t full_repaint = game.read_until_quiet(1000, 200);

    std::vector<std::size_t> per_move;
    per_move.reserve(static_cast<std::size_t>(moves));
    for (int i = 0; i < moves; ++i) {
        game.send(i % 2 == 0 ? down : up);
        per_move.push_back(game.read_until_quiet(1000, 15));
    }

    std::size_t total = 0;
    for (std::size_t n : per_move) total += n;
    const auto [lo, hi] = std::minmax_element(per_move.begin(), per_move.end());
    const long zero_moves = std::count(per_move.begin(), per_move.end(), std::size_t{0});
    std::printf("terminal bytes per move: %s, TERM=%s, 80x25, %d moves (Down/Up alternating)\n",
                binary.c_str(), term, moves);
    std::printf("  first board frame after the splash: %zu bytes\n", first_board);
    std::printf("  full repaint of the board (after a resize): %zu bytes\n", full_repaint);
    std::printf("  per accepted move: %.1f bytes on average (min %zu, max %zu, total %zu)\n",
                static_cast<double>(total) / moves, *lo, *hi, total);
    if (zero_moves) std::printf("  warning: %ld moves produced no output\n", zero_moves);
    std::printf("  goal: at most 120 bytes a move -> %s\n",
                static_cast<double>(total) / moves <= 120.0 ? "met" : "NOT met");
    return 0;
}
