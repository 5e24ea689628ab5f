/*
 * Holds the fixed table that ties each service's command-line name, menu place and run function
 * together. The command line looks entries up by name, while the menus count and fetch them by
 * menu number and position. Positions are not stored: they follow from the order of the rows, so
 * moving a row within its menu changes its place there.
 */
#include "apps/fifteen-tour/tour_services.h"

#include <cstring>

#include "apps/fifteen-tour/tour_items.h"

namespace tour {
namespace {

// Within one menu no highlight letter repeats, so Copy a file takes o beside the C of Create a
// file. Item texts stay within the 24 characters that fill_menus copies.
constexpr Service kServices[] = {
    {"fcreate", "type a new text file, line by line, until Ctrl+Z and Enter", 0, "Create a file", 'C', run_fcreate},
    {"fdisplay", "show a text file on the console", 0, "Display a file", 'D', run_fdisplay},
    {"binfdisplay", "show a file block by block, pausing when the screen is full", 0, "Blocks of a file", 'B',
     run_binfdisplay},
    {"fcopy", "copy one file into another (never a file onto itself)", 0, "Copy a file", 'o', run_fcopy},
    {"fprint", "print a text file, pausing every 50 lines for the next sheet", 0, "Print a file", 'P', run_fprint},

    {"set-password", "choose the password the two prompts compare with", 1, "Set the password", 'S',
     run_set_password},
    {"get_pw", "the text screen's password prompt, against the password set first", 1, "Text screen prompt", 'T',
     run_get_pw},
    {"get_password", "the graphics screen's password prompt, curtains and loading bar", 1, "Graphics prompt", 'G',
     run_get_password},

    {"progressbar", "a bar of symbols filled cell by cell on the console", 2, "Progress bar", 'P', run_progressbar},
    {"displayMe", "a text typed out letter by letter on the graphics screen", 2, "Typed text", 'T', run_displayMe},
    {"end", "the closing scene: curtains, rising tones, four messages", 2, "Closing scene", 'C', run_end},
    {"moving_txt", "two lines of text sliding across the graphics screen", 2, "Moving text", 'M', run_moving_txt},
    {"blink_txt", "a text stacked in changing colours", 2, "Blinking text", 'B', run_blink_txt},
    {"showbits", "the 16 bits of a number you type", 2, "Bits of a number", 'n', run_showbits},
    {"get_str_time", "the date and time as text", 2, "Date and time", 'D', run_get_str_time},

    {"messagebox", "a framed notice with a beep, dismissed by a key", 3, "Message box", 'M', run_messagebox},
    {"myprogressbar", "the start-up splash bar", 3, "Splash bar", 'S', run_splash_bar},
    {"about-0", "the credits screen, mode 0: the line at every position, once", 3, "Credits: sweep", 'w',
     run_credits_sweep},
    {"about-1", "the credits screen, mode 1: the line sliding along the top", 3, "Credits: slide", 'l',
     run_credits_slide},
    {"about-2", "the credits screen, mode 2: the line falling down the middle", 3, "Credits: fall", 'f',
     run_credits_fall},
    {"about-3", "the credits screen, mode 3: three lines rising with tones", 3, "Credits: rise", 'r',
     run_credits_rise},

    {"test", "the mouse-state line: buttons and position, until a key", 4, "Mouse state line", 'M', run_mouse_state},
    {"restrictmouseptr", "the mouse pointer kept inside a box", 4, "Pointer in a box", 'P', run_restricted_pointer},

    {"keys", "how to use the tour with the mouse and the keyboard", 5, "Keys and mouse", 'K', run_keys_help},
    {"about-tour", "what the tour is", 5, "About the tour", 'A', run_about_tour},
    {"quit", "leave the tour", 5, "Quit", 'Q', run_quit},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const Service> services() { return kServices; }

// The match is exact and case matters: fcopy is found, FCOPY gives nullptr.
const Service* find_service(const char* name) {
    for (const Service& s : kServices)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

int items_in_menu(int menu) {
    int n = 0;
    // The comparison adds 1 or 0 to n: menu 1 counts 3, and a number no row uses counts 0.
    for (const Service& s : kServices) n += s.menu == menu;
    return n;
}

// item counts down only on rows of the wanted menu, because && stops at the first false test.
// service_at(0, 2) passes fcreate with 2 and fdisplay with 1, and returns binfdisplay at 0. A
// negative item or one past the menu's end gives nullptr.
const Service* service_at(int menu, int item) {
    for (const Service& s : kServices)
        if (s.menu == menu && item-- == 0) return &s;
    return nullptr;
}

}  // namespace tour
