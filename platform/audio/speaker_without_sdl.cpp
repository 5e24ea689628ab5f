// open_speaker for builds without SDL2: the machine has no audio output.
#include "platform/audio/silent_speaker.h"

namespace pc {

std::unique_ptr<Speaker> open_speaker(int) { return std::make_unique<SilentSpeaker>(); }

}  // namespace pc
