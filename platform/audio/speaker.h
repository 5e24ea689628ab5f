// The PC speaker's voice on this machine's audio output.
#pragma once
#include <memory>

namespace pc {

class Speaker {
public:
    virtual ~Speaker() = default;
    // A square wave of hz from now on; silence for hz <= 0.
    virtual void tone(int hz) = 0;
};

// How long an audio device stays open in silence after the last tone, so
// that tones close together never wait for a new device, while an idle
// program holds no device (and no audio thread) at all.
constexpr int kSpeakerLingerMs = 1500;

// The machine's audio output, or a silent speaker when there is none: never
// fails, never changes the program's timing.
std::unique_ptr<Speaker> open_speaker(int linger_ms = kSpeakerLingerMs);

}  // namespace pc
