#include "platform/machine.h"

namespace pc {

namespace {

// Made on first use (whatever asks first, even while other files are still
// being initialised), and inlined into every accessor below: the accessors
// run for every byte a program writes to the screen.
inline Machine& the_machine() {
    static Machine m;
    return m;
}

}  // namespace

Machine& machine() { return the_machine(); }

void reset_machine() { the_machine() = Machine{}; }

// Each device's accessor, declared in its own folder: a device's code
// reaches the others only by naming them.
Screen& machine_screen() { return the_machine().screen; }
ConsoleState& console_state() { return the_machine().console; }
KeyboardState& keyboard_state() { return the_machine().keyboard; }
InterruptTable& interrupt_table() { return the_machine().interrupts; }
MouseState& mouse_state() { return the_machine().mouse; }
GraphicsState& graphics_state() { return the_machine().graphics; }
PrinterState& printer_state() { return the_machine().printer; }
FarSegments& far_segments() { return the_machine().far_segments; }
WaitingState& waiting_state() { return the_machine().waiting; }

}  // namespace pc
