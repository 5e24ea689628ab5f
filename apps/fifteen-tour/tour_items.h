// How the tour runs each service: one function per menu item, grouped in
// files by menu.
#pragma once

namespace tour {

// File menu.
void run_fcreate();
void run_fdisplay();
void run_binfdisplay();
void run_fcopy();
void run_fprint();

// Screens menu.
void run_messagebox();
void run_splash_bar();
void run_credits_sweep();
void run_credits_slide();
void run_credits_fall();
void run_credits_rise();

// Mouse menu.
void run_mouse_state();
void run_restricted_pointer();

// Help menu.
void run_keys_help();
void run_about_tour();
void run_quit();

// Password menu.
void run_set_password();

}  // namespace tour
