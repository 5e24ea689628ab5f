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

// Asks the mouse driver, as any program does, by resetting it
// (initmouse); shows the pointer when there is a mouse. Whether there is.
bool ensure_mouse();

// The tour's menu asks the driver once, for as long as it runs: the
// services it starts take its answer rather than reset the driver again
// (a reset puts the pointer back in the middle of the screen).
class MouseAnswer {
public:
    MouseAnswer();  // asks (ensure_mouse)
    ~MouseAnswer();
    MouseAnswer(const MouseAnswer&) = delete;
    MouseAnswer& operator=(const MouseAnswer&) = delete;
    bool there() const { return there_; }

private:
    bool there_;
    const MouseAnswer* outer_;
};

// Whether there is a mouse (the menu's answer while it runs, else
// ensure_mouse); when there is none, says so and waits to go back.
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
