// The speaker of a machine without audio output: every tone is silence, and
// the program's timing is the same as with sound.
#pragma once
#include "platform/audio/speaker.h"

namespace pc {

class SilentSpeaker final : public Speaker {
public:
    void tone(int) override {}
};

}  // namespace pc
