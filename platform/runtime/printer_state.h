// The printer stream: bytes written to it wait here until the stream is
// flushed to the system's printer.
#pragma once
#include <string>

namespace pc {

struct PrinterState {
    std::string pending;
};

}  // namespace pc
