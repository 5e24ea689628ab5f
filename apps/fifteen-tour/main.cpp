// The toolkit tour: a program built on the toolkit that reaches every one of
// its services through the toolkit's own menu bar.
//   fifteen-tour            the menus
//   fifteen-tour --list     the services, one a line
//   fifteen-tour NAME       runs one service and exits
#include <cstdio>
#include <cstring>

#include "apps/fifteen-tour/tour_menu.h"
#include "apps/fifteen-tour/tour_services.h"
#include "platform/host/host.h"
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
    return pc::run_program("fifteen-tour", pc::make_terminal_backend, [one] {
        if (one != nullptr) one->run();
        else tour::menu_loop();
    });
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
