// Re-enacting the live log `save` from the start board, one key press a move.
#pragma once
int replay_game();  // 1 when the player wishes to continue the game
