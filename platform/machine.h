// The emulated PC as a whole: putting it back into its power-on state
// (screen, cursor, window, keyboard, speaker) between test sessions.
#pragma once

namespace pc {
void reset_machine();
}
