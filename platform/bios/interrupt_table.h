// The software interrupts a program may hook beyond the services the BIOS
// serves itself (video 10h, keyboard 16h, mouse 33h).
#pragma once
#include <array>

namespace pc {

union REGS;

// Handler for an interrupt the platform does not serve itself.
using InterruptHandler = void (*)(const REGS& in, REGS& out);

struct InterruptTable {
    std::array<InterruptHandler, 256> handlers{};
};

// The machine's interrupt table.
InterruptTable& interrupt_table();

}  // namespace pc
