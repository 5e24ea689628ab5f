// A request from outside (SIGINT, SIGTERM, SIGHUP) that the program end.
// Whoever catches the signal notes it here; a backend's wait and a system
// call that a signal interrupted look here, so that a program blocked in
// either ends instead of going on waiting.
#pragma once

namespace pc {

// Async-signal-safe: notes signo unless a stop was already noted.
void note_stop_signal(int signo);

// The first stop signal noted, or 0.
int stop_signal();

// Forgets a noted stop (for tests that raise one on purpose).
void clear_stop_signal();

}  // namespace pc
