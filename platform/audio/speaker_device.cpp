#include "platform/audio/speaker_device.h"

#include <SDL.h>

#include "platform/audio/quiet_stderr.h"

namespace pc {
namespace {

constexpr int kWantedRate = 48000;
constexpr int kBufferSamples = 512;  // about 11 ms at 48 kHz

void SDLCALL fill_device(void* userdata, Uint8* stream, int bytes) {
    static_cast<SpeakerDevice*>(userdata)->fill(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

std::unique_ptr<SpeakerDevice> SpeakerDevice::open(const ToneRequest& request, std::uint32_t heard, int linger_ms,
                                                   const WakePipe& wake) {
    std::unique_ptr<SpeakerDevice> device(new SpeakerDevice(request, wake));
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &fill_device;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    {
        QuietStderr quiet;
        device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device->id_ == 0) return nullptr;
    // The device starts paused: the callback sees none of this half-done.
    device->wave_ = SquareWave(have.freq);
    device->seen_starts_ = heard;
    device->linger_samples_ = static_cast<long>(have.freq) * (linger_ms > 0 ? linger_ms : 0) / 1000;
    device->buffer_ms_ = 1 + have.samples * 1000 / have.freq;
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SpeakerDevice::~SpeakerDevice() { close(); }

std::uint32_t SpeakerDevice::close() {
    if (id_ != 0) {
        QuietStderr quiet;
        SDL_CloseAudioDevice(id_);
        id_ = 0;
    }
    return seen_starts_;  // the device's thread is gone: safe to read
}

bool SpeakerDevice::silent_locked() const {
    const ToneRequest::Now now = request_.load();
    return now.hz == 0 && now.starts == seen_starts_ && wave_.silent();
}

bool SpeakerDevice::pause_if_silent() {
    SDL_LockAudioDevice(id_);
    const bool silent = silent_locked();
    if (silent) SDL_PauseAudioDevice(id_, 1);
    SDL_UnlockAudioDevice(id_);
    return silent;
}

void SpeakerDevice::fade_out() {
    for (int waited = 0; waited < 4 * buffer_ms_; ++waited) {
        SDL_LockAudioDevice(id_);
        const bool silent = silent_locked();
        SDL_UnlockAudioDevice(id_);
        if (silent) break;
        SDL_Delay(1);
    }
    SDL_PauseAudioDevice(id_, 1);
}

bool SpeakerDevice::lost() const { return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED; }

void SpeakerDevice::fill(float* out, int samples) {
    const ToneRequest::Now now = request_.load();
    int hz = now.hz;
    if (now.starts != seen_starts_) {
        // A tone begun and ended between two buffers (or while the device
        // opened) still sounds for one buffer rather than vanishing.
        if (hz == 0) hz = request_.last_started_hz();
        seen_starts_ = now.starts;
    }
    wave_.render(out, samples, hz);

    // Counts the silence played; once it has lasted long enough, asks the
    // manager (once per silence) to close the device.
    if (!silent_locked()) {
        quiet_samples_ = 0;
        asked_to_close_ = false;
        return;
    }
    if (asked_to_close_) return;
    quiet_samples_ += samples;
    if (quiet_samples_ >= linger_samples_) {
        asked_to_close_ = true;
        close_wanted_.store(true);
        wake_.nudge();
    }
}

}  // namespace pc
