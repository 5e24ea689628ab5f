// The menu bar driven to a choice, by the mouse and by the keyboard: the
// loop around GetResponce that a program on the menus would otherwise write
// for itself.
#include <cctype>

#include "platform/keyboard/key_codes.h"
#include "platform/video/screen_memory.h"
#include "tools/tools.h"

namespace {

bool same_letter(char a, char b) {
    return a != '\0' && std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

int items_shown(int m) { return painted_items(menu_items(m)); }

// Which menu shows and which of its items the keyboard has marked (-1: none).
struct MenuCursor {
    int open = -1;
    int marked = -1;

    void show(int m, int item) {
        open_menu(m);
        open = shown_menu();
        marked = open >= 0 && item >= 0 && item < items_shown(open) ? item : -1;
        mark();
    }
    void close() {
        clearmenu();
        open = marked = -1;
    }
    // The marked item in the bar's colours swapped, across the box.
    void mark() const {
        if (open < 0 || marked < 0) return;
        const int row = 2 + marked;
        const int left = menu_column(open);
        for (int c = left; c < left + dropdown_width(menu_items(open)); ++c) {
            const char ch = static_cast<char>(pc::char_at(pc::screen().cells, row, c));
            write2vdu(row, c, ch, MenuList.txtcolor, MenuList.bgcolor, 0);
        }
    }
    void move(int by) {
        const int n = items_shown(open);
        if (n == 0) return;
        show(open, marked < 0 ? (by > 0 ? 0 : n - 1) : (marked + by + n) % n);
    }
    void step_menu(int by) { show(open < 0 ? 0 : (open + by + kMenuCount) % kMenuCount, 0); }
};

}  // namespace

int GetMenuChoice(int* menu, int* item) {
    MenuCursor cursor;
    if (*menu >= 0 && *menu < kMenuCount) cursor.show(*menu, *item);
    else cursor.close();
    for (;;) {
        int ascii = 0, scan = 0, shift = 0, button = 0, row = 0, column = 0;
        GetResponce(&ascii, &scan, &shift, &button, &row, &column);
        if (shown_menu() != cursor.open) {  // the mouse opened one
            cursor.open = shown_menu();
            cursor.marked = -1;
        }
        int chosen = take_menu_choice();  // let go over an item: GetResponce ended on Enter
        if (scan == pc::scan::Enter && chosen < 0 && cursor.open >= 0) chosen = cursor.marked;
        if (scan == pc::scan::Enter && chosen >= 0 && cursor.open >= 0) {
            *menu = cursor.open;
            *item = chosen;
            return 1;
        }
        switch (scan) {
        case pc::scan::Esc:
            if (cursor.open < 0) {
                *menu = *item = -1;
                return 0;
            }
            cursor.close();
            continue;
        case pc::scan::Left: cursor.step_menu(-1); continue;
        case pc::scan::Right: cursor.step_menu(1); continue;
        case pc::scan::Down:
        case pc::scan::Up:
            if (cursor.open < 0) cursor.show(0, 0);
            else cursor.move(scan == pc::scan::Down ? 1 : -1);
            continue;
        case pc::scan::Enter:
            if (cursor.open < 0) cursor.show(0, 0);
            continue;
        default: break;
        }
        // A character key: getkey gives its whole key word, the character in
        // the low byte.
        const char letter = static_cast<char>(ascii & 0xFF);
        if (letter == 0) continue;
        if (cursor.open >= 0) {
            for (int k = 0; k < items_shown(cursor.open); ++k)
                if (same_letter(menu_highlights(cursor.open)[k], letter)) {
                    *menu = cursor.open;
                    *item = k;
                    return 1;
                }
        } else {
            for (int t = 0; t < kMenuCount; ++t)
                if (same_letter(MenuList.Highlight_char[t], letter)) {
                    cursor.show(t, 0);
                    break;
                }
        }
    }
}
