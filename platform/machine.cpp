#include "platform/machine.h"

#include "platform/hot_path.h"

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
PC_HOT_PATH ConsoleState& console_state() { return the_machine().console; }
PC_HOT_PATH KeyboardState& keyboard_state() { return the_machine().keyboard; }
InterruptTable& interrupt_table() { return the_machine().interrupts; }
PC_HOT_PATH MouseState& mouse_state() { return the_machine().mouse; }
PC_HOT_PATH GraphicsState& graphics_state() { return the_machine().graphics; }
PrinterState& printer_state() { return the_machine().printer; }
FarSegments& far_segments() { return the_machine().far_segments; }
PC_HOT_PATH WaitingState& waiting_state() { return the_machine().waiting; }

}  // namespace pc
