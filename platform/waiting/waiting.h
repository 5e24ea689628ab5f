// Every wait of the machine in one place, with one policy: the screen is
// presented only when the program waits (a key read, a poll, a pause, a
// tone starting), so that a clear and repaint between two waits is never
// seen half done; and a run of polls is paced as PC emulators pace it, so
// that a program that only polls costs no CPU on a real clock and moves
// an emulated one.
//
// Polling (kbhit, bioskey(1), the BIOS key check, the mouse driver's
// status): a few polls in each frame go straight through; the next one
// waits for input or for the end of the frame. A real wait (a key read, a
// pause) ends the run of polls. A loop that only polls still sees a key
// within a frame.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/backend.h"
#include "platform/waiting/waiting_state.h"

namespace pc {

// Hands the backend the screen as the program left it: the text cells and
// cursor, or the graphics screen, with the mouse pointer drawn in (never
// into screen memory: the program reads back what it wrote).
void present_screen();

// What a wait tells the backend of the machine (see WaitView), as it is now.
WaitView wait_view();

// One wait of the backend until deadline_us (see Backend::wait), told what
// it must know of the machine as it is now. Presents nothing.
void wait_for_events(std::int64_t deadline_us);

// One poll: presents the screen and lets the backend deliver what has
// arrived. Past the frame's free polls it first waits, for input or for the
// frame's end. Every polling service goes through here.
void poll_input();
// One paced poll, then a look at the next key word (left in the buffer).
std::optional<std::uint16_t> poll_key();

// A real wait happened (a key read, a pause): the next poll starts afresh.
void end_poll_run();

// Presents, then waits (without spinning) until a key word is in the
// buffer; leaves it there.
void wait_until_key();

// A pause of the program: presents, then lets milliseconds pass while the
// backend keeps taking input. A pause that begins just after the previous
// one ended (the program only drew in between) is counted from that end, so
// a step of drawing and a pause takes the pause's length, whatever the
// drawing cost. A pause of 0 only presents: it is no real wait, and a run
// of polls with pauses of 0 in it is still only polling.
void pause(unsigned milliseconds);

}  // namespace pc
