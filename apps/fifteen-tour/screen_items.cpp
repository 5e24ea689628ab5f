// The message box, the splash bar and the credits screen in its four modes.
#include "apps/fifteen-tour/tour_items.h"
#include "apps/fifteen-tour/tour_prompts.h"
#include "platform/console/console.h"
#include "tools/tools.h"

namespace tour {
namespace {

void credits(int mode, const char* how) {
    begin_service("about: the credits screen");
    pc::printf("Mode %d: %s.\n\n"
               "It asks for its access phrase at the \"?\" in the top-left corner;\n"
               "a wrong phrase comes straight back. A key ends the animation.\n\n"
               "Press Any Key To Start...",
               mode, how);
    wait_any_key();
    about(mode, mode == 0 ? 5 : 80, 1, 14, 0);
    // The key that ended the animation is left waiting: it goes back to the menu.
    if (pc::kbhit()) wait_any_key();
}

}  // namespace

void run_messagebox() {
    begin_service("messagebox: a framed notice");
    const int key = messagebox(10, 20, "Hello from the toolkit tour", "NOTICE ", '*', 2, 0, 14, 0);
    pc::gotoxy(1, 20);
    pc::printf("The box was dismissed with character code %d.", key);
    back_to_menu();
}

void run_splash_bar() {
    begin_service("myprogressbar: the start-up splash bar");
    myprogressbar(12, 33, 15, 15, 1, 0, 100);
    pc::gotoxy(1, 15);
    back_to_menu();
}

void run_credits_sweep() { credits(0, "the first line at every position of the screen, once"); }
void run_credits_slide() { credits(1, "the first line sliding along the top row"); }
void run_credits_fall() { credits(2, "the first line falling down the middle"); }
void run_credits_rise() { credits(3, "the three lines rising, with falling tones"); }

}  // namespace tour
