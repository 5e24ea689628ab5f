// A speaker for builds without an audio library: every tone is silence.
#include "platform/audio/speaker.h"

namespace pc {
namespace {
class SilentSpeaker : public Speaker {
public:
    void tone(int) override {}
};
}  // namespace

std::unique_ptr<Speaker> open_speaker(int) { return std::make_unique<SilentSpeaker>(); }
}  // namespace pc
