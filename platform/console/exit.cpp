// The end of the program: the speaker falls silent, and the code unwinds to main.
#include "platform/backend.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"

namespace pc {

void exit(int code) {
    nosound();
    throw ProgramExit{code};
}

}  // namespace pc
