// The emulated PC as one value: every device the programs reach (screen
// memory and cursor, console state, keyboard buffer and shift state,
// interrupt table, mouse driver, graphics screen, printer stream) lives in
// one Machine. A fresh machine is one assignment: reset_machine() gives the
// power-on state of every device at once, so no device can be forgotten.
//
// Only the machine itself, the host entry and tests include this header:
// every device is reached through the accessor its own folder declares
// (screen(), keyboard_state(), mouse_state(), graphics_state(), ...), so
// that a line of one device names the other devices it touches.
#pragma once

#include "platform/bios/far_pointer.h"
#include "platform/bios/interrupt_table.h"
#include "platform/console/console_state.h"
#include "platform/graphics/graphics_state.h"
#include "platform/keyboard/keyboard_state.h"
#include "platform/mouse/mouse_state.h"
#include "platform/runtime/printer_state.h"
#include "platform/video/screen_memory.h"
#include "platform/waiting/waiting_state.h"

namespace pc {

struct Machine {
    Screen screen;              // text screen memory, cursor, console window and colour
    ConsoleState console;       // what the console services carry between calls
    KeyboardState keyboard;     // BIOS key buffer and shift-state byte
    InterruptTable interrupts;  // handlers of software interrupts beyond the BIOS's own
    MouseState mouse;           // what the backend last reported of the pointing device
    GraphicsState graphics;     // the graphics screen (off until a program opens it)
    PrinterState printer;       // the printer stream's pending output
    FarSegments far_segments;   // blocks a program handed a driver by segment:offset
    WaitingState waiting;       // the run of polls and the last pause, for the waiting policy
};

// The one machine the program runs on.
Machine& machine();

// Puts every device back into its power-on state.
void reset_machine();

}  // namespace pc
