// The toolkit tour in a browser page: its menus, or the one service the
// page names (tour.html?run=NAME passes NAME as the only argument).
#include <cstdio>

#include "apps/fifteen-tour/tour_menu.h"
#include "apps/fifteen-tour/tour_services.h"
#include "platform/host/host.h"
#include "platform/web/web_backend.h"

int main(int argc, char** argv) {
    const tour::Service* one = nullptr;
    if (argc > 1) {
        one = tour::find_service(argv[1]);
        if (one == nullptr) {
            std::fprintf(stderr, "fifteen-tour: no service called \"%s\"\n", argv[1]);
            pc::web_program_ended(2);
            return 2;
        }
    }
    const int code = pc::run_program("fifteen-tour", pc::make_web_backend, [one] {
        if (one != nullptr) one->run();
        else tour::menu_loop();
    });
    pc::web_program_ended(code);
    return code;
}
