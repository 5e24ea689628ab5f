// The toolkit tour: a program built on the toolkit that reaches every one of
// its services through the toolkit's own menu bar.
//   fifteen-tour [--window | --terminal]          the menus
//   fifteen-tour [--window | --terminal] NAME     runs one service and exits
//   fifteen-tour --list                           the services, one a line
//   fifteen-tour --help | --version
#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/fifteen-tour/tour_menu.h"
#include "apps/fifteen-tour/tour_prompts.h"
#include "apps/fifteen-tour/tour_services.h"
#include "platform/host/backend_choice.h"

namespace {

constexpr pc::ProgramInfo kTour{"fifteen-tour", "A tour of the fifteen toolkit: every service from its own menu bar.",
                                "fifteen-tour(6)"};

void list_services() {
    for (const tour::Service& s : tour::services()) std::printf("%-17s %s\n", s.name, s.description);
}

void usage(std::FILE* to) {
    std::fputs("Usage: fifteen-tour [--window | --terminal] [NAME]\n"
               "       fifteen-tour --list\n"
               "A tour of the fifteen toolkit: every service from its own menu bar.\n\n"
               "  (no NAME)    the menus of the toolkit tour\n"
               "  NAME         runs that service and exits\n"
               "  --list       the services, one a line with what it does\n"
               "  --window     show the PC in a window of its own\n"
               "  --terminal   show the PC in this terminal (the default when started from one)\n"
               "  -h, --help   print this help and exit\n"
               "  --version    print the version and exit\n"
               "\n"
               "The graphics screen's services show their picture in the window as it is. In a\n"
               "terminal, the terminal is asked what it shows: kitty gets kitty's pictures, iTerm2\n"
               "and WezTerm theirs, sixel terminals (xterm -ti vt340, mlterm, foot) sixel; every\n"
               "other terminal, tmux and screen included, gets block symbols with the screen's\n"
               "texts as characters. FIFTEEN_PICTURE=kitty, iterm, sixel, sextants, quadrants or\n"
               "halfblocks forces one; FIFTEEN_SIXEL=1 forces sixel, FIFTEEN_SIXEL=0 refuses it.\n"
               "\n"
               "The manual page fifteen-tour(6) tells more.\n",
               to);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread or child: the secret never reaches a child's environment.
    tour::take_password_from_environment();
    // The tour's own arguments; the PC's options (--window, --terminal,
    // --version) go on to the host.
    std::vector<char*> host_args{argv[0]};
    const tour::Service* one = nullptr;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        if (std::strcmp(arg, "--list") == 0) {
            list_services();
            return 0;
        }
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            usage(stdout);
            return 0;
        }
        if (arg[0] == '-') {
            host_args.push_back(argv[k]);
            continue;
        }
        if (one != nullptr) {
            usage(stderr);
            return 2;
        }
        one = tour::find_service(arg);
        if (one == nullptr) {
            std::fprintf(stderr, "fifteen-tour: no service called \"%s\" (fifteen-tour --list names them)\n", arg);
            return 2;
        }
    }
    host_args.push_back(nullptr);
    return pc::run_with_options(kTour, static_cast<int>(host_args.size()) - 1, host_args.data(), [one] {
        if (one != nullptr) one->run();
        else tour::menu_loop();
    });
}
