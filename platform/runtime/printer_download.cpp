// The printer stream in a browser: there is no printer to reach, so a print
// job is the text itself, offered to the player as a download
// (printout.txt) when the stream is closed. Bytes pass unchanged.
#include <emscripten.h>

#include "platform/runtime/printer_state.h"
#include "platform/runtime/printer.h"

EM_JS(void, page_offer_printout, (const char* bytes, int n), {
    Module.fifteen.offerPrintout(HEAPU8.slice(bytes, bytes + n));
});

namespace pc {
namespace {

// A print job larger than this is cut short: the page holds it in memory.
constexpr std::size_t kJobLimit = 16u << 20;

PrinterState& printer() { return printer_state(); }

}  // namespace

void printer_put(char c) {
    PrinterState& p = printer();
    if (p.failed) return;
    if (p.pending.size() >= kJobLimit) {
        p.failed = true;
        p.error = "the print job is larger than the page can hold";
        return;
    }
    p.pending += c;
}

// The job is handed over whole when it ends; until then it stays queued.
bool printer_flush() { return !printer().failed; }

bool printer_close() {
    PrinterState& p = printer();
    if (!p.pending.empty()) page_offer_printout(p.pending.data(), static_cast<int>(p.pending.size()));
    const bool ok = !p.failed;
    const std::string error = p.error;
    p = PrinterState{};
    p.error = error;
    return ok;
}

// A job left in the middle is dropped: nothing is offered.
void printer_abandon() { printer() = PrinterState{}; }

const std::string& printer_error() { return printer().error; }

}  // namespace pc
