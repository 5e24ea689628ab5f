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

// Prompts menu.
void run_set_password();
void run_get_pw();
void run_get_password();

// Effects menu.
void run_progressbar();
void run_displayMe();
void run_end();
void run_moving_txt();
void run_blink_txt();
void run_showbits();
void run_get_str_time();

}  // namespace tour
