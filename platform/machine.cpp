#include "platform/machine.h"

namespace pc {

Machine& machine() {
    static Machine the_machine;
    return the_machine;
}

void reset_machine() { machine() = Machine{}; }

}  // namespace pc
