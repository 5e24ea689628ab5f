// The password prompts and the effects, on the text screen and on the
// graphics screen (which the tour opens for them and closes afterwards).
#include <cstdlib>
#include <string>

#include "apps/fifteen-tour/tour_items.h"
#include "apps/fifteen-tour/tour_prompts.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/tools.h"

namespace tour {
namespace {

// The graphics screen for one effect: opened black, closed again on every
// way out (a closed terminal unwinds through here).
class GraphicsScreen {
public:
    GraphicsScreen() {
        // initgraph takes both by address, so they have to be variables; DETECT asks it to pick
        // the driver itself.
        int driver = pc::DETECT, mode = 0;
        pc::initgraph(&driver, &mode, "");
    }
    ~GraphicsScreen() { pc::closegraph(); }
    GraphicsScreen(const GraphicsScreen&) = delete;
    GraphicsScreen& operator=(const GraphicsScreen&) = delete;

    // A line at the foot of the screen, then a key.
    void wait_for_key(const char* text = "Press any key to go back to the menu") {
        // The effect may have left its own font, size and colour, as run_displayMe does with font
        // 1 at size 3, so all three are set again before the line is written.
        pc::settextstyle(0, pc::HORIZ_DIR, 1);
        pc::setcolor(7);
        pc::outtextxy(8, 464, text);
        wait_any_key();
    }
};

}  // namespace

void run_get_pw() {
    begin_service("get_pw: the text screen's password prompt");
    const std::string password = password_for_prompt();
    if (!password.empty()) {
        const int right = get_pw(8, 10, password.c_str());
        // get_pw answers nonzero for a match, the reverse of get_password, where 0 is the match.
        pc::printf("\n\n%s (get_pw returned %d)", right ? "Right password." : "Wrong password.", right);
    }
    back_to_menu();
}

void run_get_password() {
    begin_service("get_password: the graphics screen's password prompt");
    const std::string password = password_for_prompt();
    if (password.empty()) {
        back_to_menu();
        return;
    }
    // Checked while the text screen is still up, so the message can be printed there and no
    // graphics screen is opened. Six characters pass, seven are turned away.
    if (password.size() > 6) {
        pc::printf("This prompt takes at most six characters: a longer password never matches.\n");
        back_to_menu();
        return;
    }
    // Declared outside the block because it is read after screen is gone: the closing brace closes
    // the graphics screen before begin_service sets up the text screen again.
    int result;
    {
        GraphicsScreen screen;
        result = get_password("TOOLKIT TOUR", password.c_str());
        screen.wait_for_key();
    }
    begin_service("get_password: the graphics screen's password prompt");
    pc::printf("%s (get_password returned %d)", result == 0 ? "Right password." : "Wrong password.", result);
    back_to_menu();
}

void run_progressbar() {
    begin_service("progressbar: a bar of symbols filled on the console");
    progressbar(20, 60, 12, '\xB1', 1, 2000, 2, 1);
    pc::textbackground(0);
    back_to_menu();
}

void run_displayMe() {
    GraphicsScreen screen;
    pc::settextstyle(1, pc::HORIZ_DIR, 3);
    pc::setcolor(14);
    displayMe(40, 200, "Typed by the toolkit", 80);
    screen.wait_for_key();
}

void run_end() {
    GraphicsScreen screen;
    end("Thank you for", "touring the", "fifteen toolkit", "Goodbye");
    screen.wait_for_key();
}

void run_moving_txt() {
    GraphicsScreen screen;
    moving_txt(180, 260, "The fifteen toolkit", "moves two lines of text", 14);
    screen.wait_for_key();
}

void run_blink_txt() {
    GraphicsScreen screen;
    blink_txt(0, 5, "fifteen", 5);
    screen.wait_for_key();
}

void run_showbits() {
    begin_service("showbits: the 16 bits of a number");
    const std::string typed = ask_line("A number (-32768 to 65535): ");
    char* end_of_number = nullptr;
    // Base 0 reads decimal, hex and octal: 0x1F is 31 and 010 is 8.
    const long n = std::strtol(typed.c_str(), &end_of_number, 0);
    // An empty answer needs its own test, since strtol would give 0 with the end pointer on the
    // terminator. Trailing text such as 12x stops at the x and is refused, and a number too big
    // for long comes back as the limit of long, outside the range.
    if (typed.empty() || *end_of_number != '\0' || n < -32768 || n > 65535) {
        pc::printf("\nNot a 16-bit number.");
    } else {
        pc::printf("\n%ld is ", n);
        showbits(static_cast<int>(n));
    }
    back_to_menu();
}

void run_get_str_time() {
    begin_service("get_str_time: the date and time as text");
    char text[26];
    get_str_time(text);
    pc::printf("It is now %s", text);
    back_to_menu();
}

}  // namespace tour
