// The tour's menu bar: MenuList filled from the services, and the loop that
// runs the service chosen with GetMenuChoice.
#pragma once

namespace tour {

// Titles, highlight characters, colours and items of MenuList.
void fill_menus();

// Runs the menus until Esc with no menu open (or Quit); returns 0.
int menu_loop();

}  // namespace tour
