// The PC speaker heard through the machine's audio output, with SDL2's audio
// subsystem alone (no window). One callback fills every buffer, silence
// included; the game's thread only stores the wanted pitch in an atomic.
// Without an audio device the speaker is silent: no error, same timing.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/speaker.h"
#include "platform/window/square_wave.h"

namespace pc {
namespace {

constexpr int kWantedRate = 48000;
constexpr int kBufferSamples = 512;  // about 11 ms at 48 kHz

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

class SilentSpeaker final : public Speaker {
public:
    void tone(int) override {}
};

// Opening an audio device can take a tenth of a second or more (the audio
// library probes its drivers), so it happens on a thread of its own: the
// game never waits for it. Tones asked for before the device is up are
// heard from the moment it is.
class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker()
        : opener_([this] {
              open_device();
              SDL_TLSCleanup();  // what the library kept for this thread (its error text)
          }) {}

    ~SdlSpeaker() override {
        opener_.join();
        if (device_ == 0) return;
        // Let a tone still sounding fade out instead of cutting it (a click),
        // but never wait longer than a few buffers for it.
        tone(0);
        for (int waited = 0; sounding_.load(std::memory_order_acquire) && waited < 4 * buffer_ms_;
             ++waited) {
            SDL_Delay(1);
        }
        QuietStderr quiet;
        SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
        release_audio();
    }

    void tone(int hz) override {
        if (hz < 0) hz = 0;
        if (hz > 0) {
            last_started_hz_.store(hz, std::memory_order_relaxed);
            ++starts_;
        }
        request_.store((std::uint64_t{starts_} << 32) | static_cast<std::uint32_t>(hz),
                       std::memory_order_release);
    }

private:
    // Gives the audio subsystem back, and the whole library with what it
    // holds (error texts, driver lists) once nothing else of it is in use.
    static void release_audio() {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    // Runs on the opener thread. Without a device the speaker stays silent.
    void open_device() {
        QuietStderr quiet;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "fifteen");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            release_audio();
            return;
        }

        SDL_AudioSpec want{};
        want.freq = kWantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kBufferSamples;
        want.callback = &SdlSpeaker::fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        const SDL_AudioDeviceID device =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0) {
            release_audio();
            return;
        }
        // The device starts paused: the callback sees none of this half-done.
        wave_ = SquareWave(have.freq);
        buffer_ms_ = 1 + have.samples * 1000 / have.freq;
        device_ = device;
        SDL_PauseAudioDevice(device, 0);
    }

    // Runs on SDL's audio thread.
    static void SDLCALL fill(void* userdata, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlSpeaker*>(userdata);
        const std::uint64_t request = self->request_.load(std::memory_order_acquire);
        const auto starts = static_cast<std::uint32_t>(request >> 32);
        int hz = static_cast<int>(static_cast<std::uint32_t>(request));
        if (starts != self->seen_starts_) {
            // A tone begun and ended between two buffers still sounds for one
            // buffer rather than vanishing.
            if (hz == 0) hz = self->last_started_hz_.load(std::memory_order_relaxed);
            self->seen_starts_ = starts;
        }
        self->wave_.render(reinterpret_cast<float*>(stream),
                           bytes / static_cast<int>(sizeof(float)), hz);
        self->sounding_.store(!self->wave_.silent(), std::memory_order_release);
    }

    // Set by the opener thread; read by the destructor after joining it.
    SDL_AudioDeviceID device_ = 0;
    int buffer_ms_ = 12;

    // Written by the game's thread, read by the audio thread:
    // tone starts counted in the high half, the pitch wanted now in the low half.
    std::atomic<std::uint64_t> request_{0};
    std::atomic<int> last_started_hz_{0};
    std::uint32_t starts_ = 0;  // game's thread only

    // Audio thread only (set up by the opener before the device runs).
    SquareWave wave_{kWantedRate};
    std::uint32_t seen_starts_ = 0;
    std::atomic<bool> sounding_{false};

    std::thread opener_;  // last: everything above exists before it starts
};

}  // namespace

std::unique_ptr<Speaker> open_speaker() {
    try {
        return std::make_unique<SdlSpeaker>();
    } catch (const std::system_error&) {  // no thread to open the device with
        return std::make_unique<SilentSpeaker>();
    }
}

}  // namespace pc
