// Asks the terminal on standard input and output which picture it shows
// (see picture_probe.h for the choice itself).
#pragma once
#include "platform/terminal/picture_probe.h"

namespace pc::terminal {

// How long a terminal that answers nothing is waited for, once.
constexpr int kProbeTimeoutMs = 100;

// The settings from the environment: $TERM, $TERM_PROGRAM, $TMUX,
// $FIFTEEN_PICTURE, $FIFTEEN_SIXEL.
TerminalSetting terminal_setting_from_environment(bool unicode);

// Sends the queries and reads the answers until the device attributes reply
// or kProbeTimeoutMs. Keys typed meanwhile go back to the keyboard.
ProbeReplies ask_terminal();

// The picture for this terminal: asks it when the settings leave the choice open.
PictureMode terminal_picture(bool unicode);

}  // namespace pc::terminal
