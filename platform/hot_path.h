// Marks a function that runs for every key a program takes in a terminal,
// from the read of the key's bytes to the write of the frame that answers
// it (the game's move: the key decoded and queued, the board drawn into the
// screen, the frame held, compared and painted).
//
// The program sleeps between keys, and what it runs after waking finds
// little of itself left in the caches and the address translation buffers:
// each page of code first touched then costs a walk of the page tables
// (on a virtual machine, of two levels of them) and each line a fetch from
// memory. Spread over the whole program such functions touched about 36
// pages of code a key; GCC puts a function marked hot in .text.hot, which
// the linker gathers into one stretch of the program, so that they touch a
// dozen.
#pragma once

#if defined(__GNUC__)
#define PC_HOT_PATH __attribute__((hot))
#else
#define PC_HOT_PATH
#endif
