// The toolkit tour: a program built on the toolkit that reaches every one of
// its services through the toolkit's own menu bar.
//   fifteen-tour            the menus
//   fifteen-tour --list     the services, one a line
//   fifteen-tour NAME       runs one service and exits
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "apps/fifteen-tour/tour_menu.h"
#include "apps/fifteen-tour/tour_services.h"
#include "platform/backend.h"
#include "platform/terminal/terminal_backend.h"

namespace {

void list_services() {
    for (const tour::Service& s : tour::services()) std::printf("%-17s %s\n", s.name, s.description);
}

void usage(std::FILE* to) {
    std::fputs("usage: fifteen-tour [--list | NAME]\n"
               "  (no argument)  the menus of the toolkit tour\n"
               "  --list         the services, one a line with what it does\n"
               "  NAME           runs that service and exits\n",
               to);
}

int run(const tour::Service* one) {
    std::setlocale(LC_ALL, "");
    std::unique_ptr<pc::Backend> terminal;
    try {
        terminal = pc::make_terminal_backend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fifteen-tour: %s\n", e.what());
        return 1;
    }
    pc::set_backend(terminal.get());
    int code = 0;
    std::string failure;
    try {
        if (one != nullptr) one->run();
        else code = tour::menu_loop();
    } catch (const pc::ProgramExit& e) {
        code = e.code;
    } catch (const std::exception& e) {
        failure = e.what();
        code = 1;
    }
    terminal->tone(0);
    pc::set_backend(nullptr);
    terminal.reset();
    if (!failure.empty()) std::fprintf(stderr, "fifteen-tour: %s\n", failure.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        usage(stderr);
        return 2;
    }
    if (argc == 1) return run(nullptr);
    const char* arg = argv[1];
    if (std::strcmp(arg, "--list") == 0) {
        list_services();
        return 0;
    }
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        usage(stdout);
        return 0;
    }
    const tour::Service* one = tour::find_service(arg);
    if (one == nullptr) {
        std::fprintf(stderr, "fifteen-tour: no service called \"%s\" (fifteen-tour --list names them)\n", arg);
        return 2;
    }
    return run(one);
}
