// The printer stream: bytes written to it wait here until the stream is
// flushed to the system's printer (a command fed through a pipe, or a device
// file), and what became of that printer. Plain values, so a fresh machine
// has a closed printer; close the stream before a reset, or its command and
// descriptors are left behind.
#pragma once
#include <string>

namespace pc {

struct PrinterState {
    std::string pending;    // bytes not sent yet
    int fd = -1;            // the pipe into the printer command, or the device
    int pid = -1;           // the printer command while it runs
    int errors_fd = -1;     // what the command writes to its standard error
    bool failed = false;    // it could not be reached: the rest is dropped until closed
    std::string error;      // why, for the user
};

// The machine's printer stream.
PrinterState& printer_state();

}  // namespace pc
