/// \file
/// The mouse-driven drop-down menu bar and the mouse driver wrappers under it.
/// A program fills MenuList (titles, highlight characters, colours, items),
/// draws the bar, and calls GetMenuChoice for the item the user chooses (or
/// GetResponce in a loop of its own).
#pragma once
#include <cstdint>

#include "platform/bios/bios.h"

/// One drop-down: 20 items of up to 24 characters (zero-terminated), and for
/// each item the character whose first occurrence in it is highlighted.
struct File_Menu_List {
    char FileMenu[20][25];    ///< the items; the menu shows them up to the first empty one
    char Highlight_char[20];  ///< each item's highlight character
};
/// The second title's menu (see File_Menu_List).
struct Edit_Menu_List {
    char EditMenu[20][25];    ///< the items
    char Highlight_char[20];  ///< each item's highlight character
};
/// The third title's menu (see File_Menu_List).
struct Search_Menu_List {
    char SearchMenu[20][25];  ///< the items
    char Highlight_char[20];  ///< each item's highlight character
};
/// The fourth title's menu (see File_Menu_List).
struct View_Menu_List {
    char ViewMenu[20][25];    ///< the items
    char Highlight_char[20];  ///< each item's highlight character
};
/// The fifth title's menu (see File_Menu_List).
struct Option_Menu_List {
    char OptionMenu[20][25];  ///< the items
    char Highlight_char[20];  ///< each item's highlight character
};
/// The sixth title's menu (see File_Menu_List).
struct Help_Menu_List {
    char HelpMenu[20][25];    ///< the items
    char Highlight_char[20];  ///< each item's highlight character
};

/// The bar: ten titles in slots of 8 characters (a title of 8 has no
/// terminator), their highlight characters, the colours, and the menus under
/// the first six titles.
struct Menu_List {
    char MainMenu[10][8];     ///< the ten titles, 8 characters each
    char Highlight_char[10];  ///< each title's highlight character
    std::int16_t bgcolor;         ///< background of the bar and the items
    std::int16_t txtcolor;        ///< title and item characters
    std::int16_t textcolor;       ///< foreground given to a drop-down's blank fill
    std::int16_t highlightcolor;  ///< the highlighted character of a title or item
    std::int16_t width;           ///< read by no operation
    File_Menu_List File;      ///< the menu under the first title
    Edit_Menu_List Edit;      ///< under the second
    Search_Menu_List Search;  ///< under the third
    View_Menu_List View;      ///< under the fourth
    Option_Menu_List Option;  ///< under the fifth
    Help_Menu_List Help;      ///< under the sixth
};

/// All zero until a program fills it (a blank bar, empty menus).
extern Menu_List MenuList;

/// The register blocks the mouse wrappers hand the driver: registers in,
/// registers out, segment registers.
extern pc::REGS i;
extern pc::REGS o;   ///< registers the driver returned
extern pc::SREGS s;  ///< segment registers

/// Resets the mouse driver (interrupt 33h, as all the wrappers below):
/// -1 when a mouse driver answers, 0 when there is none.
int initmouse();
/// Shows the mouse pointer.
void showmouseptr();
/// x1..x2 bound the horizontal range, y1..y2 the vertical one (driver units).
void restrictmouseptr(int x1, int y1, int x2, int y2);
/// Buttons, then the VERTICAL position through x and the horizontal one
/// through y (driver units, 8 per text cell). Always 0.
int getmousepos(int* button, int* x, int* y);
/// shape: the driver's mask table, 16 screen-mask words then 16 cursor-mask
/// words (platform/mouse/pointer_shape.h), hot spot at its top-left.
void changecursor(const std::uint16_t* shape);

/// Paints the ten titles of MenuList on row 0, eight cells each, each
/// title's highlight character in highlightcolor. Returns 0.
int DrawMenuBar();
/// cls, then DrawMenuBar: the bar alone on a blank screen. Returns 0.
int clearmenu();
/// Paints one drop-down with its top-left corner at (start_row,
/// start_column): a blank box in bgclr and fgclr (at least 18 columns
/// wide; rows for the items and one above and below them), the items from
/// its fourth column in MenuList's colours, each item's highlight character
/// in highlightcolor. Returns 0.
int DropDown(int start_row, int start_column, const char SubMenu[20][25], const char* HighLight, int bgclr,
             int fgclr, int blink);
/// Opens the menu under the title the left button (button exactly 1) is
/// pressed on, row 0; row and column are the driver's vertical and
/// horizontal positions. Letting the left button go over an item of the open
/// menu chooses it (see take_menu_choice). Returns 0.
int isvalidmouse(int button, int row, int column);
/// Follows the mouse (getmousepos, then isvalidmouse, over and over) until
/// a key is waiting, then reads it with getkey: the key's parts (see
/// getkey) and the mouse state of the last pass come back through the
/// pointers. Choosing an item with the mouse ends the wait with an Enter
/// key. Returns 0.
int GetResponce(int* responce_asciicode, int* responce_scancode, int* modifier_status, int* button, int* row,
                int* column);
// `test`, the mouse-state line, is declared in tools/mouse_state_line.h
// (installed as <fifteen/tools/mouse_state_line.h>): kept out of this header
// since its name would clash with a test suite's namespace of that name.

/// The menu bar driven until an item is chosen, by the mouse or by the
/// keyboard, on GetResponce. With the mouse: press the left button on a
/// title and let it go over an item (or click the title, then the item).
/// With the keyboard: a title's highlight character opens its menu, an
/// item's (in either case) chooses it; Left and Right move between the six
/// menus, Up and Down between the items of the open one, Enter chooses the
/// marked item (or opens the first menu when none is open), Esc closes the
/// open menu. The marked item is shown in the bar's colours swapped.
/// On entry, *menu and *item name a menu (0..5) to open with that item marked
/// (-1 for none: the bar alone, as after clearmenu). Returns 1 with the
/// chosen menu and item in *menu and *item, whichever way it was chosen; 0,
/// with both -1, when Esc was pressed with no menu open. The chosen menu
/// stays shown: calling again with the same values opens it anew, as a
/// program does once the chosen item has done its work.
int GetMenuChoice(int* menu, int* item);

// What a press inside an open drop-down does (the bar only opens menus):
// releasing the left button over an item of the drop-down that is showing
// chooses it, and ends GetResponce's wait as the Enter key does.
constexpr int kMenuCount = 6;     ///< titles with a menu under them
constexpr int kMenuItems = 20;    ///< item slots of a menu
constexpr int kMenuMinWidth = 18;  ///< columns of a drop-down at the least

/// The drop-down showing now: 0..5 for the menus under the first six titles,
/// -1 when none is (clearmenu closes it).
int shown_menu();
/// Opens menu m (0..5) as a press on its title does: clearmenu, then its
/// drop-down under the title. Other values close the menu.
int open_menu(int m);
/// The item slots and highlight characters of menu m (0..5), for reading or
/// filling.
char (*menu_items(int m))[25];
/// The highlight characters of menu m's items (see menu_items).
char* menu_highlights(int m);
/// Column of menu m's drop-down, and the columns its box spans (at least 18;
/// wider boxes hold items of up to width - 3 characters).
int menu_column(int m);
/// The columns a drop-down of these items spans (see menu_column).
int dropdown_width(const char SubMenu[20][25]);
/// How many of these items a drop-down shows: those up to the first empty
/// slot.
int painted_items(const char SubMenu[20][25]);
/// The item of the showing menu at a driver position (vertical, horizontal),
/// or -1 when the position is on no painted item.
int menu_item_at(int row, int column);
/// The item chosen with the mouse since the last call, or -1; taking it
/// clears it.
int take_menu_choice();
