// Audio libraries (ALSA above all) print their complaints about a missing
// device to stderr, which is the player's terminal. While a QuietStderr
// lives, stderr points at /dev/null; it is put back when it goes.
#pragma once

namespace pc {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace pc
