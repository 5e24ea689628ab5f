// The PC speaker heard through the machine's audio output, with SDL2's audio
// subsystem alone (no window). One callback fills every buffer, silence
// included; the game's thread only stores the wanted pitch in an atomic.
// Without an audio device the speaker is silent: no error, same timing.
//
// An open SDL device keeps an audio thread running, filling silence, even
// while paused. So that a program idle at a prompt costs no CPU, a device is
// held open only while tones are played: the speaker's own manager thread
// opens one when a tone starts, and closes it once it has played a stretch
// of silence. The library itself and its audio subsystem are brought up by
// the first tone. Loading them (the library probes its drivers) and opening
// a device can each take a tenth of a second or more;
// on the manager's thread the game never waits for them. Tones asked for
// while the device opens are heard from the moment it is up.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/audio/speaker.h"
#include "platform/audio/tone_request.h"
#include "platform/runtime/wake_pipe.h"

namespace pc {

class SpeakerDevice;

class SdlSpeaker final : public Speaker {
public:
    // After a device failed to open, tones stay silent this long before the
    // next attempt: a missing device is not probed again at every beep.
    static constexpr int kRetryAfterFailureMs = 5000;

    // linger_ms: silence played before the device is closed; tones that
    // follow each other closer than that (the credits' steps, a box's beep
    // after a key) keep it open, so they never wait for a new device.
    // Throws std::system_error when it gets no pipe or thread to manage the
    // device with.
    explicit SdlSpeaker(int linger_ms, int retry_ms = kRetryAfterFailureMs);
    ~SdlSpeaker() override;

    // Never waits: stores the request; only a tone that needs a device
    // opened wakes the manager (one write to a pipe).
    void tone(int hz) override;

    // Device opens that have failed so far (a missing or unwritable device).
    int failed_opens() const { return failed_opens_.load(); }

private:
    bool manage();
    bool sleep_until_a_tone_starts(std::uint32_t heard);
    bool play_until_silent(SpeakerDevice& device);

    const int linger_ms_;
    const std::chrono::milliseconds retry_after_;

    ToneRequest request_;
    // Wakes the manager: a tone to open a device for, a device that has
    // been silent long enough, or the speaker going.
    WakePipe wake_;
    std::atomic<bool> waiting_for_tone_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int> failed_opens_{0};

    std::thread manager_;  // last: everything above exists before it starts
};

}  // namespace pc
