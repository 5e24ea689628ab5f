/*
 * Keeps the first signal number noted, in a type a handler may store while other code polls it.
 */
#include "platform/runtime/stop_request.h"

#include <signal.h>

#include "platform/hot_path.h"

namespace pc {
namespace {
volatile sig_atomic_t g_stop_signal = 0;
}

void note_stop_signal(int signo) {
    if (g_stop_signal == 0) g_stop_signal = signo;
}

PC_HOT_PATH int stop_signal() { return g_stop_signal; }

void clear_stop_signal() { g_stop_signal = 0; }

}  // namespace pc
