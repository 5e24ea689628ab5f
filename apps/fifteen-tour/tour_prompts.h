// What the tour asks the user before it runs a service, and the pause after.
#pragma once
#include <string>

namespace tour {

// Clears the screen for a service and titles it on the first row.
void begin_service(const char* title);

// Asks on the console; "" when the user typed nothing or input ended.
std::string ask_line(const char* question);

// Waits for one key, whole: a key without a character is read with its
// scan code, so that nothing of it is left for the menu.
void wait_any_key();

// Waits for a key before the tour goes back to its menu.
void back_to_menu();

// Resets the mouse driver and shows the pointer the first time; whether
// there is a mouse.
bool ensure_mouse();
// ensure_mouse, and when there is no mouse says so and waits to go back.
bool need_mouse();

// The variable that may give the tour its password.
inline constexpr const char* kPasswordVariable = "FIFTEEN_TOUR_PASSWORD";
// Moves the password out of the environment into the tour's memory, so that
// no program the tour starts (the printer command) ever sees it. The tour's
// main calls it before anything else runs; a later call takes a value set
// since.
void take_password_from_environment();
// The password the prompts compare with: the one the user set in the tour,
// else the one FIFTEEN_TOUR_PASSWORD gave; "" when there is none yet.
std::string tour_password();
// Asks for a new password twice, masked; true when one was set.
bool set_tour_password();
// The password, asking the user to choose one first when there is none.
std::string password_for_prompt();

}  // namespace tour
