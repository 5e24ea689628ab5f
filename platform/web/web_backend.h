// The emulated PC in a browser page (WebAssembly through emscripten): the
// screen drawn on the page's canvas with the PC's 8x16 font and colours
// (640x400 text, 640x480 graphics; the page scales it by whole numbers),
// the keyboard by key position and the mouse from the page's DOM events,
// the speaker through Web Audio.
//
// Nothing runs while the program waits: the wait hands the browser its
// thread (ASYNCIFY) until the page reports an event, the program's
// deadline passes, or (only while something blinks) the blink clock turns.
// The page's side of every call lives in Module.fifteen (web/page.js).
#pragma once
#include <memory>

#include "platform/backend.h"

namespace pc {

std::unique_ptr<Backend> make_web_backend();

// Tells the page the program ended with this exit code, so that it can say
// so and offer to start again.
void web_program_ended(int exit_code);

}  // namespace pc
