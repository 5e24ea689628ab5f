// One open SDL audio device playing the speaker's tone request: its callback
// (on the library's audio thread) fills every buffer with the square wave,
// silence included, and once it has played a stretch of silence it wakes the
// manager so that the device can be closed. Everything but fill() is for the
// speaker's manager thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/square_wave.h"
#include "platform/audio/tone_request.h"
#include "platform/runtime/wake_pipe.h"

namespace pc {

class SpeakerDevice {
public:
    // Opens the default device with a fresh wave (its first buffer ramps
    // in) and starts it; nullptr when no device opens. heard: the tone
    // starts already played or passed over. linger_ms: the silence after
    // which the device asks to be closed, through wake.
    static std::unique_ptr<SpeakerDevice> open(const ToneRequest& request, std::uint32_t heard, int linger_ms,
                                               const WakePipe& wake);
    ~SpeakerDevice();
    SpeakerDevice(const SpeakerDevice&) = delete;
    SpeakerDevice& operator=(const SpeakerDevice&) = delete;

    // True once each time the callback has played linger_ms of silence.
    bool silence_lasted() { return close_wanted_.exchange(false); }

    // Pauses the device if it has nothing left to play: from then on the
    // callback never runs, so a tone asked for afterwards waits for the next
    // device instead of being begun and cut by this one's closing. True if
    // paused.
    bool pause_if_silent();

    // Lets a tone still sounding fade (a few buffers at most, so that the
    // program's end is not held up), then pauses.
    void fade_out();

    // The library has lost the device (unplugged: its callback no longer runs).
    bool lost() const;

    // Closes the device, ending its thread (waits for a running callback),
    // and gives the tone starts it has seen.
    std::uint32_t close();

    // The audio callback's work: the next samples. The library's audio
    // thread, under the device's lock.
    void fill(float* out, int samples);

private:
    SpeakerDevice(const ToneRequest& request, const WakePipe& wake) : request_(request), wake_(wake) {}

    // Nothing left to play: no tone wanted, no start not yet seen, and the
    // last fade finished. The callback's thread, or one holding the lock.
    bool silent_locked() const;

    const ToneRequest& request_;
    const WakePipe& wake_;
    std::uint32_t id_ = 0;  // 0: closed
    int buffer_ms_ = 12;
    std::atomic<bool> close_wanted_{false};

    // The callback's while the device runs; the manager's under the
    // device's lock, or once it is paused.
    SquareWave wave_{48000};  // made anew at the rate the device grants
    std::uint32_t seen_starts_ = 0;
    long quiet_samples_ = 0;
    long linger_samples_ = 0;
    bool asked_to_close_ = false;
};

}  // namespace pc
