// The mouse reports of xterm-like terminals, decoded from the bytes read:
//   SGR (mode 1006):   ESC [ < button ; column ; row  M (press, motion) or m (release)
//   the older encoding: ESC [ M  then three bytes: 32 + button, 33 + column, 33 + row
// Column and row count from 1 in SGR and from 0 in the older encoding's
// arithmetic; both become the 0-based cell here. Button codes: 0 left,
// 1 middle, 2 right, 3 none (a release in the older encoding); +32 motion;
// +64 the wheel; +4, +8, +16 Shift, Alt, Ctrl (ignored).
// No curses is needed here: the terminal layer feeds it, the tests too.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/terminal/mouse_tracker.h"

namespace pc::terminal {

constexpr std::string_view kSgrMousePrefix = "\033[<";
constexpr std::string_view kOldMousePrefix = "\033[M";

// Whether bytes agree with prefix as far as both go: bytes begin with
// prefix, or with the part of it that has come so far.
bool begins(std::string_view bytes, std::string_view prefix);

struct MouseDecoding {
    enum Status {
        Incomplete,  // a report so far: more bytes are needed
        Complete,    // a whole report of `length` bytes; `event` is what it says
        Malformed,   // not a report after all: its first `length` bytes are dropped
    };
    Status status = Incomplete;
    std::size_t length = 0;
    // Malformed for its length, and the bytes ran out while it still went
    // on: the rest of it (more numbers, its final byte) is to be dropped too.
    bool goes_on = false;
    MouseEvent event{MouseAction::motion, 0, 0, 0};
};

// bytes begins with kSgrMousePrefix (or the part of it read so far).
MouseDecoding decode_sgr_mouse(std::string_view bytes);
// bytes begins with kOldMousePrefix (or the part of it read so far).
MouseDecoding decode_old_mouse(std::string_view bytes);

}  // namespace pc::terminal
