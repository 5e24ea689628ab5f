/*
 * Fills the toolkit's MenuList from the service table and runs the chosen services until the user
 * leaves. The menu has to be filled before GetMenuChoice shows it, so menu_loop calls fill_menus
 * first. The menu and item numbers that come back lead through service_at to the entry whose run
 * is called.
 */
#include "apps/fifteen-tour/tour_menu.h"

#include <cstring>

#include "apps/fifteen-tour/tour_prompts.h"
#include "apps/fifteen-tour/tour_services.h"
#include "tools/tools.h"

namespace tour {
namespace {

constexpr const char* kTitles[kMenuCount] = {"File", "Prompts", "Effects", "Screens", "Mouse", "Help"};
constexpr int kHintSlot = 9;
constexpr char kHint[8] = {'E', 's', 'c', '=', 'Q', 'u', 'i', 't'};  // fills its slot: no terminator

}  // namespace

void fill_menus() {
    // Zeroing first leaves the slots between the last title and the hint empty: the titles fill 0
    // to 5 and the hint sits in 9.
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
    // Each chosen service runs, then its menu opens again with it marked.
    int menu = -1, item = -1;
    while (GetMenuChoice(&menu, &item)) {
        const Service* s = service_at(menu, item);
        if (s != nullptr) s->run();
    }
    return 0;
}

}  // namespace tour
