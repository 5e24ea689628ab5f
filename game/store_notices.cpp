#include "game/store_notices.h"

#include "tools/tools.h"

void store_notice(const char* message) { messagebox(10, 40, message, "ERROR ", '*', 2, 0, 14, 0); }
