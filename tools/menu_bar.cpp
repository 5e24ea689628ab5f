// The drop-down menu bar: ten titles on row 0, a drop-down under each of the
// first six, opened by the left button on its title; the polling loop that
// follows the mouse until a key is pressed.
#include <algorithm>
#include <cstring>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse_state.h"
#include "tools/tools.h"

Menu_List MenuList;

namespace {

constexpr int kTitleWidth = 8;
constexpr int kMenuRow = 1;  // drop-downs open under the bar

// What the bar knows of its drop-downs: which one shows, the left button as
// the last pass saw it, and an item chosen with the mouse not yet taken.
int showing = -1;
int last_button = 0;
int chosen_item = -1;

// Horizontal ranges (driver units, inclusive) of the titles that open a
// menu, and the column each menu drops down at.
struct TitleHit {
    int from, to, column;
};
constexpr TitleHit kTitleHits[kMenuCount] = {
    {0, 40, 0}, {64, 104, 8}, {128, 176, 16}, {192, 234, 24}, {256, 304, 32}, {320, 360, 40},
};

int item_length(const char* item) { return static_cast<int>(strnlen(item, 25)); }

// Writes count characters of text from (row, col), the first that equals
// highlight in highlightcolor, the others in txtcolor, on bgcolor.
void paint_highlighted(int row, int col, const char* text, int count, char highlight) {
    bool highlighted = false;
    for (int j = 0; j < count; ++j) {
        const bool hit = !highlighted && text[j] == highlight;
        highlighted = highlighted || hit;
        write2vdu(row, col + j, text[j], MenuList.bgcolor, hit ? MenuList.highlightcolor : MenuList.txtcolor, 0);
    }
}

}  // namespace

int DrawMenuBar() {
    for (int t = 0; t < 10; ++t)
        paint_highlighted(0, kTitleWidth * t, MenuList.MainMenu[t], kTitleWidth, MenuList.Highlight_char[t]);
    return 0;
}

int clearmenu() {
    cls();
    DrawMenuBar();
    showing = -1;
    return 0;
}

int painted_items(const char SubMenu[20][25]) {
    int n = 0;
    while (n < kMenuItems && SubMenu[n][0] != '\0') ++n;
    return n;
}

int dropdown_width(const char SubMenu[20][25]) {
    // Items are painted from the box's fourth column. Up to 18 characters
    // the box stays 18 wide (longer ones run past its edge); a longer item
    // widens it to hold the item exactly, as an item of 15 fills an 18-wide box.
    int longest = 0;
    for (int k = 0, n = painted_items(SubMenu); k < n; ++k) longest = std::max(longest, item_length(SubMenu[k]));
    return longest > kMenuMinWidth ? longest + 3 : kMenuMinWidth;
}

int DropDown(int start_row, int start_column, const char SubMenu[20][25], const char* HighLight, int bgclr,
             int fgclr, int blink) {
    gotorc(2, 0);
    const int width = dropdown_width(SubMenu);
    int depth = 0;
    for (int k = 0; k < kMenuItems; ++k)
        if (SubMenu[k][0] != '\0') ++depth;
    fillcolor(start_row, start_column, start_row + depth + 1, start_column + width, ' ', bgclr, fgclr, blink);
    for (int k = 0, n = painted_items(SubMenu); k < n; ++k)
        paint_highlighted(start_row + 1 + k, start_column + 3, SubMenu[k], item_length(SubMenu[k]), HighLight[k]);
    return 0;
}

char (*menu_items(int m))[25] {
    switch (m) {
    case 0: return MenuList.File.FileMenu;
    case 1: return MenuList.Edit.EditMenu;
    case 2: return MenuList.Search.SearchMenu;
    case 3: return MenuList.View.ViewMenu;
    case 4: return MenuList.Option.OptionMenu;
    default: return MenuList.Help.HelpMenu;
    }
}

char* menu_highlights(int m) {
    switch (m) {
    case 0: return MenuList.File.Highlight_char;
    case 1: return MenuList.Edit.Highlight_char;
    case 2: return MenuList.Search.Highlight_char;
    case 3: return MenuList.View.Highlight_char;
    case 4: return MenuList.Option.Highlight_char;
    default: return MenuList.Help.Highlight_char;
    }
}

int menu_column(int m) { return m >= 0 && m < kMenuCount ? kTitleHits[m].column : 0; }

int shown_menu() { return showing; }

int open_menu(int m) {
    clearmenu();
    if (m < 0 || m >= kMenuCount) return 0;
    DropDown(kMenuRow, kTitleHits[m].column, menu_items(m), menu_highlights(m), MenuList.bgcolor,
             MenuList.textcolor, 0);
    showing = m;
    return 0;
}

int menu_item_at(int row, int column) {
    if (showing < 0 || row < 0 || column < 0) return -1;
    const int r = row / pc::kMouseUnitsPerCell;
    const int c = column / pc::kMouseUnitsPerCell;
    const int item = r - kMenuRow - 1;
    const int left = kTitleHits[showing].column;
    if (item < 0 || item >= painted_items(menu_items(showing))) return -1;
    if (c < left || c >= left + dropdown_width(menu_items(showing))) return -1;
    return item;
}

int take_menu_choice() {
    const int item = chosen_item;
    chosen_item = -1;
    return item;
}

int isvalidmouse(int button, int row, int column) {
    const int was = last_button;
    last_button = button;
    if (button == 1 && row == 0) {
        for (int m = 0; m < kMenuCount; ++m)
            if (column >= kTitleHits[m].from && column <= kTitleHits[m].to) open_menu(m);
        return 0;
    }
    // The left button let go over an item of the open menu chooses it.
    if (was == 1 && button == 0) {
        const int item = menu_item_at(row, column);
        if (item >= 0) {
            chosen_item = item;
            pc::push_key(pc::key::Enter);
        }
    }
    return 0;
}

int GetResponce(int* responce_asciicode, int* responce_scancode, int* modifier_status, int* button, int* row,
                int* column) {
    while (!pc::kbhit()) {
        getmousepos(button, row, column);
        isvalidmouse(*button, *row, *column);
    }
    getkey(responce_asciicode, responce_scancode, modifier_status);
    return 0;
}
