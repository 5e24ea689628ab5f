// The file utilities, each after asking for the names it needs.
#include <string>

#include "apps/fifteen-tour/tour_items.h"
#include "apps/fifteen-tour/tour_prompts.h"
#include "platform/console/console.h"
#include "tools/tools.h"

namespace tour {
namespace {

// Shows the service's return value as it came, without reading success or failure into it.
void tell_result(int result) { pc::printf("\n\n(the service returned %d)", result); }

}  // namespace

void run_fcreate() {
    begin_service("fcreate: type a new text file");
    const std::string name = ask_line("Name of the new file: ");
    // ask_line gives an empty string both for a bare Enter and for ended input; either way fcreate
    // is skipped and only the pause is left.
    if (!name.empty()) {
        pc::printf("Type its lines; end with Ctrl+Z and Enter.");
        tell_result(fcreate(name.c_str()));
    }
    back_to_menu();
}

void run_fdisplay() {
    begin_service("fdisplay: show a text file");
    const std::string name = ask_line("Name of the file: ");
    if (!name.empty()) tell_result(fdisplay(name.c_str()));
    back_to_menu();
}

void run_binfdisplay() {
    begin_service("binfdisplay: show a file block by block");
    const std::string name = ask_line("Name of the file: ");
    if (!name.empty()) {
        // Wipes the title and the question, so the blocks start on an empty screen.
        pc::clrscr();
        binfdisplay(name.c_str());
    }
    back_to_menu();
}

void run_fcopy() {
    begin_service("fcopy: copy a file");
    const std::string from = ask_line("Copy the file: ");
    // The second question is asked only after an answer to the first. An empty from makes to empty
    // as well, so the one test below covers both names.
    const std::string to = from.empty() ? "" : ask_line("Into the file: ");
    if (!to.empty()) tell_result(fcopy(from.c_str(), to.c_str()));
    back_to_menu();
}

void run_fprint() {
    begin_service("fprint: print a text file");
#ifdef __EMSCRIPTEN__
    pc::printf("In the browser the printed text is offered as a download (printout.txt).\n\n");
#else
    pc::printf("The printer is \"lp -s\", or the command in FIFTEEN_PRINTER,\n"
               "or the device file in FIFTEEN_PRINTER_DEVICE.\n\n");
#endif
    const std::string name = ask_line("Name of the file: ");
    if (!name.empty()) tell_result(fprint(name.c_str()));
    back_to_menu();
}

}  // namespace tour
