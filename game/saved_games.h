// The store of named games in savegame.dat.
#pragma once
int save_game(const char* game_name);  // appends `save` under game_name; always 0
int list_game();                       // 1 when at least one name was listed
int load_game(const char* name);       // 1 when found and replayed
int remove_game(const char* name);     // 1 when at least one record was removed
