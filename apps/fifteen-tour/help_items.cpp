// How to use the tour, what it is, and the way out.
#include "apps/fifteen-tour/tour_items.h"
#include "apps/fifteen-tour/tour_prompts.h"
#include "platform/console/console.h"
#include "tools/tools.h"

namespace tour {

void run_keys_help() {
    begin_service("Keys and mouse");
    // This literal is also the format string of printf, so a per cent sign added to it has to be
    // doubled. The line breaks are set by hand.
    pc::printf("With the mouse: press the left button on a title to open its menu,\n"
               "and let it go over an item to run it.\n\n"
               "With the keyboard: the highlighted letter of a title opens its menu;\n"
               "in an open menu the highlighted letter of an item runs it, Up and Down\n"
               "choose an item and Enter runs it, Left and Right go to the next menu,\n"
               "Esc closes the menu. Esc with no menu open leaves the tour.\n\n"
               "From a shell: fifteen-tour --list names every service, and\n"
               "fifteen-tour NAME runs one and exits.");
    back_to_menu();
}

void run_about_tour() {
    begin_service("About the tour");
    pc::printf("fifteen-tour is a program built on the fifteen toolkit: the menu bar\n"
               "you are using is the toolkit's own (MenuList, DrawMenuBar, GetResponce),\n"
               "and each item runs one toolkit service with sensible arguments.");
    back_to_menu();
}

// Ends the whole program with status 0 instead of returning to menu_loop, so it needs no pause.
void run_quit() { pc::exit(0); }

void run_set_password() {
    begin_service("The password of the prompts");
    // The result is not needed: set_tour_password prints its own outcome, whether the password was
    // set or kept, and the pause lets it be read in both cases.
    set_tour_password();
    back_to_menu();
}

}  // namespace tour
