// The PC speaker heard through the machine's audio output, with SDL2's audio
// subsystem alone (no window). One callback fills every buffer, silence
// included; the game's thread only stores the wanted pitch in an atomic.
// Without an audio device the speaker is silent: no error, same timing.
//
// An open SDL device keeps an audio thread running, filling silence, even
// while paused. So that a program idle at a prompt costs no CPU, a device is
// held open only while tones are played: the speaker's own thread opens one
// when a tone starts, and closes it once it has played a stretch of silence.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/audio/sdl_owner.h"
#include "platform/audio/silent_speaker.h"
#include "platform/audio/speaker.h"
#include "platform/audio/square_wave.h"
#include "platform/runtime/wake_pipe.h"

namespace pc {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWantedRate = 48000;
constexpr int kBufferSamples = 512;  // about 11 ms at 48 kHz

// After a device failed to open, tones stay silent this long before the next
// attempt: a missing device is not probed again at every beep.
constexpr auto kRetryAfterFailure = std::chrono::seconds(5);
// While a device is open the manager looks this often whether the library
// has lost it (unplugged: its callback no longer runs).
constexpr int kDeviceCheckMs = 2000;

// Audio libraries (ALSA above all) print their complaints about a missing
// device to stderr, which is the player's terminal. Opening and closing the
// device happen with stderr pointed at /dev/null.
class QuietStderr {
public:
    QuietStderr() {
        saved_ = ::dup(STDERR_FILENO);
        const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
        if (null_fd >= 0) ::close(null_fd);
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// The game's thread publishes one 64-bit request: the number of tone starts
// so far in the high half, the pitch wanted now in the low half.
constexpr std::uint32_t starts_of(std::uint64_t request) { return static_cast<std::uint32_t>(request >> 32); }
constexpr int hz_of(std::uint64_t request) { return static_cast<int>(static_cast<std::uint32_t>(request)); }

// Initialising the audio subsystem (the library probes its drivers) and
// opening a device can each take a tenth of a second or more, so both happen
// on the speaker's own manager thread: the game never waits for them. Tones
// asked for while the device opens are heard from the moment it is up.
class SdlSpeaker final : public Speaker {
public:
    // Silence played before the device is closed: tones that follow each
    // other closer than linger_ms (the credits' steps, a box's beep after a
    // key) keep it open, so they never wait for a new device.
    explicit SdlSpeaker(int linger_ms)
        : linger_ms_(linger_ms > 0 ? linger_ms : 0),
          manager_([this] {
              manage_device();
              SDL_TLSCleanup();  // what the library kept for this thread (its error text)
          }) {}

    ~SdlSpeaker() override {
        tone(0);  // a tone still sounding fades out before the device closes
        stopping_.store(true);
        nudge_.nudge();
        manager_.join();
    }

    // Never waits: stores the request; only a tone that needs a device
    // opened wakes the manager (one write to a pipe).
    void tone(int hz) override {
        if (hz < 0) hz = 0;
        if (hz > 0) {
            last_started_hz_.store(hz, std::memory_order_relaxed);
            ++starts_;
        }
        // Sequentially consistent, as is the manager's announcing of its
        // sleep: either it sees this request before sleeping, or this sees
        // that it sleeps.
        request_.store((std::uint64_t{starts_} << 32) | static_cast<std::uint32_t>(hz));
        if (hz > 0 && waiting_for_tone_.load()) nudge_.nudge();
    }

private:
    // Runs on the manager thread for the speaker's whole life.
    void manage_device() {
        std::optional<SdlSubsystems> audio;
        {
            QuietStderr quiet;
            SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "fifteen");
            audio.emplace(SDL_INIT_AUDIO);
        }
        if (!audio->ok()) return;  // no audio driver at all: silent for good
        std::uint32_t heard = 0;    // tone starts played, or passed over
        Clock::time_point retry_at = Clock::time_point::min();
        for (;;) {
            if (!sleep_until_a_tone_starts(heard)) break;
            if (Clock::now() < retry_at) {
                // The device failed a moment ago; this tone stays silent.
                heard = starts_of(request_.load());
                continue;
            }
            if (!open_device(heard)) {
                retry_at = Clock::now() + kRetryAfterFailure;
                heard = starts_of(request_.load());
                continue;
            }
            const bool stopping = play_until_silent();
            heard = seen_starts_;  // the device's thread is gone: safe to read
            if (stopping) break;
        }
    }

    // No device open: sleeps until a tone starts that has not been heard
    // (true) or the speaker is going (false).
    bool sleep_until_a_tone_starts(std::uint32_t heard) {
        waiting_for_tone_.store(true);
        for (;;) {
            if (stopping_.load()) return false;
            if (starts_of(request_.load()) != heard) break;
            nudge_.wait(-1);
        }
        waiting_for_tone_.store(false);
        return true;
    }

    // Keeps the device open while tones follow each other; the callback
    // says when it has played linger_ms_ of silence. True when it stopped
    // because the speaker is going.
    bool play_until_silent() {
        for (;;) {
            nudge_.wait(kDeviceCheckMs);
            if (stopping_.load()) {
                fade_out_and_close();
                return true;
            }
            if (close_wanted_.exchange(false) && close_if_silent()) return false;
            if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
                close_device();  // lost: the next tone opens whatever is there now
                return false;
            }
        }
    }

    // True when the callback has nothing left to play: no tone wanted, no
    // start it has not seen, and the last fade finished. The callback's
    // thread, or another holding the device's lock.
    bool silent_locked() const {
        const std::uint64_t request = request_.load();
        return hz_of(request) == 0 && starts_of(request) == seen_starts_ && wave_.silent();
    }

    // Pausing under the device's lock, once the wave is silent, means the
    // callback never runs again: a tone asked for from here on waits for the
    // next device instead of being begun and cut by this close.
    bool close_if_silent() {
        SDL_LockAudioDevice(device_);
        const bool silent = silent_locked();
        if (silent) SDL_PauseAudioDevice(device_, 1);
        SDL_UnlockAudioDevice(device_);
        if (silent) close_device();
        return silent;
    }

    // The speaker is going: let a tone still sounding fade (a few buffers at
    // most, so the program's end is not held up), then close.
    void fade_out_and_close() {
        for (int waited = 0; waited < 4 * buffer_ms_; ++waited) {
            SDL_LockAudioDevice(device_);
            const bool silent = silent_locked();
            SDL_UnlockAudioDevice(device_);
            if (silent) break;
            SDL_Delay(1);
        }
        SDL_PauseAudioDevice(device_, 1);
        close_device();
    }

    // Opens the default device with a fresh wave (its first buffer ramps in)
    // and starts it.
    bool open_device(std::uint32_t heard) {
        SDL_AudioSpec want{};
        want.freq = kWantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kBufferSamples;
        want.callback = &SdlSpeaker::fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        SDL_AudioDeviceID device = 0;
        {
            QuietStderr quiet;
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        if (device == 0) return false;
        // The device starts paused: the callback sees none of this half-done.
        wave_ = SquareWave(have.freq);
        seen_starts_ = heard;
        quiet_samples_ = 0;
        linger_samples_ = static_cast<long>(have.freq) * linger_ms_ / 1000;
        buffer_ms_ = 1 + have.samples * 1000 / have.freq;
        close_wanted_.store(false);
        device_ = device;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    // Waits for a running callback to finish and ends the device's thread.
    void close_device() {
        QuietStderr quiet;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

    // Runs on SDL's audio thread, under the device's lock.
    static void SDLCALL fill(void* userdata, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlSpeaker*>(userdata);
        const int samples = bytes / static_cast<int>(sizeof(float));
        const std::uint64_t request = self->request_.load();
        const std::uint32_t starts = starts_of(request);
        int hz = hz_of(request);
        if (starts != self->seen_starts_) {
            // A tone begun and ended between two buffers (or while the
            // device opened) still sounds for one buffer rather than vanishing.
            if (hz == 0) hz = self->last_started_hz_.load(std::memory_order_relaxed);
            self->seen_starts_ = starts;
        }
        self->wave_.render(reinterpret_cast<float*>(stream), samples, hz);

        // Counts the silence played; once it has lasted long enough, asks
        // the manager (once) to close the device.
        if (!self->silent_locked()) {
            self->quiet_samples_ = 0;
        } else if (self->quiet_samples_ < self->linger_samples_) {
            self->quiet_samples_ += samples;
            if (self->quiet_samples_ >= self->linger_samples_) {
                self->close_wanted_.store(true);
                self->nudge_.nudge();
            }
        }
    }

    // Written by the game's thread, read by the manager and the callback.
    std::atomic<std::uint64_t> request_{0};
    std::atomic<int> last_started_hz_{0};
    std::uint32_t starts_ = 0;  // game's thread only

    // Wakes the manager: a tone to open a device for, a device that has
    // been silent long enough, or the speaker going.
    WakePipe nudge_;
    std::atomic<bool> waiting_for_tone_{false};
    std::atomic<bool> close_wanted_{false};
    std::atomic<bool> stopping_{false};

    // Manager thread only.
    SDL_AudioDeviceID device_ = 0;
    int buffer_ms_ = 12;

    // The callback's while a device is open; the manager's under the
    // device's lock, or while no device is open.
    SquareWave wave_{kWantedRate};
    std::uint32_t seen_starts_ = 0;
    long quiet_samples_ = 0;
    long linger_samples_ = 0;
    const int linger_ms_;

    std::thread manager_;  // last: everything above exists before it starts
};

}  // namespace

std::unique_ptr<Speaker> open_speaker(int linger_ms) {
    try {
        return std::make_unique<SdlSpeaker>(linger_ms);
    } catch (const std::system_error&) {  // no pipe or thread to manage the device with
        return std::make_unique<SilentSpeaker>();
    }
}

}  // namespace pc
