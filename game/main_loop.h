// The game from start-up to the confirmed exit (which ends through pc::exit).
#pragma once
int game_main();
