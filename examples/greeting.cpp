#include "greeting.h"

#include <cstring>

#include "tools/tools.h"

int greeting(const char* password) {
    cls();
    fillcolor(0, 0, 24, 79, ' ', 1, 7, 0);  // a blue screen behind it
    std::strcpy(MenuList.MainMenu[0], "Hello");  // a menu bar on row 0
    std::strcpy(MenuList.MainMenu[1], "Help");
    MenuList.Highlight_char[0] = 'H';
    MenuList.Highlight_char[1] = 'p';
    MenuList.bgcolor = 7, MenuList.txtcolor = 0, MenuList.highlightcolor = 4;
    DrawMenuBar();
    const char* verdict = "Set HELLO_PASSWORD to try the prompt";
    if (password) verdict = get_pw(6, 22, password) ? "Password accepted" : "Wrong password";
    return messagebox(10, 22, verdict, "HELLO ", 219, 4, 7, 0, 0);
}
