#include "apps/fifteen-tour/tour_menu.h"

#include <cctype>
#include <cstring>

#include "apps/fifteen-tour/tour_prompts.h"
#include "apps/fifteen-tour/tour_services.h"
#include "platform/keyboard/key_codes.h"
#include "platform/video/screen_memory.h"
#include "tools/tools.h"

namespace tour {
namespace {

constexpr const char* kTitles[kMenuCount] = {"File", "Prompts", "Effects", "Screens", "Mouse", "Help"};
constexpr int kHintSlot = 9;
constexpr char kHint[8] = {'E', 's', 'c', '=', 'Q', 'u', 'i', 't'};  // fills its slot: no terminator

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The menu loop's own state: which menu shows and which item the keyboard
// has chosen in it (-1: none yet).
struct Menus {
    int open = -1;
    int selected = -1;

    void show(int m, int item = 0) {
        open_menu(m);
        open = shown_menu();
        selected = open >= 0 ? item : -1;
        mark();
    }
    void close() {
        clearmenu();
        open = selected = -1;
    }
    // The chosen item in the bar's colours swapped.
    void mark() const {
        if (open < 0 || selected < 0) return;
        const int row = 2 + selected;
        const int left = menu_column(open);
        for (int c = left; c < left + dropdown_width(menu_items(open)); ++c) {
            const char ch = static_cast<char>(pc::char_at(pc::screen().cells, row, c));
            write2vdu(row, c, ch, MenuList.txtcolor, MenuList.bgcolor, 0);
        }
    }
    void move(int by) {
        const int n = items_in_menu(open);
        if (n == 0) return;
        selected = selected < 0 ? (by > 0 ? 0 : n - 1) : (selected + by + n) % n;
        show(open, selected);
    }
    void run(int m, int item) {
        const Service* s = service_at(m, item);
        if (s == nullptr) return;
        s->run();
        show(m, item);  // back to the menu it came from
    }
};

}  // namespace

void fill_menus() {
    std::memset(&MenuList, 0, sizeof MenuList);
    for (int t = 0; t < kMenuCount; ++t) {
        std::strncpy(MenuList.MainMenu[t], kTitles[t], sizeof MenuList.MainMenu[t]);
        MenuList.Highlight_char[t] = kTitles[t][0];
    }
    std::memcpy(MenuList.MainMenu[kHintSlot], kHint, sizeof kHint);
    MenuList.Highlight_char[kHintSlot] = 'E';
    MenuList.bgcolor = 7;
    MenuList.txtcolor = 0;
    MenuList.textcolor = 0;
    MenuList.highlightcolor = 4;
    for (int m = 0; m < kMenuCount; ++m)
        for (int k = 0; k < items_in_menu(m) && k < kMenuItems; ++k) {
            const Service* s = service_at(m, k);
            std::strncpy(menu_items(m)[k], s->item, 24);
            menu_highlights(m)[k] = s->highlight;
        }
}

int menu_loop() {
    fill_menus();
    const MouseAnswer mouse;
    Menus menus;
    menus.close();
    for (;;) {
        int ascii = 0, scan = 0, shift = 0, button = 0, row = 0, column = 0;
        GetResponce(&ascii, &scan, &shift, &button, &row, &column);
        if (shown_menu() != menus.open) {  // the mouse opened one
            menus.open = shown_menu();
            menus.selected = -1;
        }
        const int chosen = take_menu_choice();
        if (scan == pc::scan::Enter && chosen >= 0 && menus.open >= 0) {
            menus.run(menus.open, chosen);
            continue;
        }
        const char letter = static_cast<char>(ascii & 0xFF);
        switch (scan) {
        case pc::scan::Esc:
            if (menus.open < 0) return 0;
            menus.close();
            continue;
        case pc::scan::Left:
            menus.show(menus.open < 0 ? 0 : (menus.open + kMenuCount - 1) % kMenuCount);
            continue;
        case pc::scan::Right:
            menus.show(menus.open < 0 ? 0 : (menus.open + 1) % kMenuCount);
            continue;
        case pc::scan::Down:
        case pc::scan::Up:
            if (menus.open < 0) menus.show(0);
            else menus.move(scan == pc::scan::Down ? 1 : -1);
            continue;
        case pc::scan::Enter:
            if (menus.open < 0) menus.show(0);
            else if (menus.selected >= 0) menus.run(menus.open, menus.selected);
            continue;
        default:
            break;
        }
        if (letter == 0) continue;
        if (menus.open >= 0) {
            for (int k = 0; k < items_in_menu(menus.open); ++k)
                if (same_letter(service_at(menus.open, k)->highlight, letter)) {
                    menus.run(menus.open, k);
                    break;
                }
        } else {
            for (int t = 0; t < kMenuCount; ++t)
                if (same_letter(kTitles[t][0], letter)) menus.show(t);
        }
    }
}

}  // namespace tour
