#include "platform/machine.h"

namespace pc {

Machine& machine() {
    static Machine the_machine;
    return the_machine;
}

void reset_machine() { machine() = Machine{}; }

// Each device's accessor, declared in its own folder: a device's code
// reaches the others only by naming them.
Screen& screen() { return machine().screen; }
ConsoleState& console_state() { return machine().console; }
KeyboardState& keyboard_state() { return machine().keyboard; }
InterruptTable& interrupt_table() { return machine().interrupts; }
MouseState& mouse_state() { return machine().mouse; }
GraphicsState& graphics_state() { return machine().graphics; }
PrinterState& printer_state() { return machine().printer; }
FarSegments& far_segments() { return machine().far_segments; }
WaitingState& waiting_state() { return machine().waiting; }

}  // namespace pc
