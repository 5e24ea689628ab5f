// Every toolkit service the tour reaches: its name on the command line, a
// line for --list, where it sits in the menus, and how the tour runs it.
#pragma once
#include <span>

namespace tour {

struct Service {
    const char* name;         // fifteen-tour NAME
    const char* description;  // one line of --list
    int menu;                 // 0..5: the title it sits under
    const char* item;         // its text in that menu (up to 24 characters)
    char highlight;           // the item's highlighted character
    void (*run)();            // asks what it needs, shows the service, waits
};

// In menu order: all of the first menu's items, then the second's, ...
std::span<const Service> services();

// The service called name, or nullptr.
const Service* find_service(const char* name);

// The services of one menu, in their order there.
int items_in_menu(int menu);
const Service* service_at(int menu, int item);

}  // namespace tour
