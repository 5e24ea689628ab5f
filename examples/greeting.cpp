#include "greeting.h"

#include <cstring>

#include <fifteen/tools/mouse_state_line.h>
#include <fifteen/tools/tools.h>

namespace {

// The menus: what each item is, its highlight character.
enum Item { TryPassword, MouseState, Quit };

void fill_menus() {
    std::strcpy(MenuList.MainMenu[0], "Hello");  // a menu bar on row 0
    std::strcpy(MenuList.MainMenu[1], "Help");
    MenuList.Highlight_char[0] = 'H';
    MenuList.Highlight_char[1] = 'p';
    std::strcpy(MenuList.File.FileMenu[TryPassword], "Try the password");
    std::strcpy(MenuList.File.FileMenu[MouseState], "Mouse state");
    std::strcpy(MenuList.File.FileMenu[Quit], "Quit");
    MenuList.File.Highlight_char[TryPassword] = 'T';
    MenuList.File.Highlight_char[MouseState] = 'M';
    MenuList.File.Highlight_char[Quit] = 'Q';
    std::strcpy(MenuList.Edit.EditMenu[0], "About");  // the second title's menu
    MenuList.Edit.Highlight_char[0] = 'A';
    MenuList.bgcolor = 7, MenuList.txtcolor = 0, MenuList.highlightcolor = 4;
}

// A message box below the menus, on the blue screen.
int notice(const char* text, const char* heading) {
    return messagebox(10, 22, text, heading, 219, 4, 7, 0, 0);
}

}  // namespace

int greeting(const char* password) {
    fill_menus();
    if (initmouse()) showmouseptr();  // the mouse, where there is one
    int key = 0;
    int menu = -1, item = -1;
    for (;;) {
        // The chosen item's menu opens again once the item has done its work.
        if (!GetMenuChoice(&menu, &item)) return key;  // Esc with no menu open
        fillcolor(1, 0, 24, 80, ' ', 1, 7, 0);  // a blue screen below the bar, over the menu
        if (menu == 1) {
            key = notice("A program of your own on the fifteen toolkit", "ABOUT ");
        } else if (item == Quit) {
            return key;
        } else if (item == MouseState) {
            int button = 0, row = 0, column = 0;
            getmousepos(&button, &row, &column);
            test(button, row, column);  // the mouse-state line, then the bar again
        } else if (!password) {
            key = notice("Set HELLO_PASSWORD to try the prompt", "HELLO ");
        } else {
            key = notice(get_pw(6, 22, password) ? "Password accepted" : "Wrong password", "HELLO ");
        }
    }
}
