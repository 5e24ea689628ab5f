#include "platform/audio/sdl_speaker.h"

#include <SDL.h>

#include <optional>
#include <system_error>

#include "platform/audio/quiet_stderr.h"
#include "platform/sdl/sdl_owner.h"
#include "platform/audio/silent_speaker.h"
#include "platform/audio/speaker_device.h"

namespace pc {
namespace {

using Clock = std::chrono::steady_clock;

// While a device is open the manager looks this often whether the library
// has lost it.
constexpr int kDeviceCheckMs = 2000;

}  // namespace

SdlSpeaker::SdlSpeaker(int linger_ms, int retry_ms)
    : linger_ms_(linger_ms > 0 ? linger_ms : 0),
      retry_after_(retry_ms > 0 ? retry_ms : 0),
      manager_([this] {
          // What the library kept for this thread (its error text), when
          // the thread used it at all.
          if (manage()) SDL_TLSCleanup();
      }) {}

SdlSpeaker::~SdlSpeaker() {
    tone(0);  // a tone still sounding fades out before the device closes
    stopping_.store(true);
    wake_.nudge();
    manager_.join();
}

void SdlSpeaker::tone(int hz) {
    // The request is sequentially consistent, as is the manager's announcing
    // of its sleep: either it sees this request before sleeping, or this
    // sees that it sleeps.
    request_.set(hz);
    if (hz > 0 && waiting_for_tone_.load()) wake_.nudge();
}

// Runs on the manager thread for the speaker's whole life; true when it
// brought SDL up (a tone came).
bool SdlSpeaker::manage() {
    // Brought up by the first tone: a program that never sounds one loads
    // neither the SDL library nor an audio driver.
    std::optional<SdlSubsystems> audio;
    std::uint32_t heard = 0;  // tone starts played, or passed over
    Clock::time_point retry_at = Clock::time_point::min();
    while (sleep_until_a_tone_starts(heard)) {
        if (!audio) {
            QuietStderr quiet;
            SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "fifteen");
            audio.emplace(SDL_INIT_AUDIO);
        }
        if (!audio->ok()) return true;  // no SDL or no audio driver at all: silent for good
        if (Clock::now() < retry_at) {
            // The device failed a moment ago; this tone stays silent.
            heard = request_.load().starts;
            continue;
        }
        const auto device = SpeakerDevice::open(request_, heard, linger_ms_, wake_);
        if (!device) {
            ++failed_opens_;
            retry_at = Clock::now() + retry_after_;
            heard = request_.load().starts;
            continue;
        }
        const bool stopping = play_until_silent(*device);
        heard = device->close();
        if (stopping) break;
    }
    return audio.has_value();
}

// No device open: sleeps until a tone starts that has not been heard (true)
// or the speaker is going (false).
bool SdlSpeaker::sleep_until_a_tone_starts(std::uint32_t heard) {
    waiting_for_tone_.store(true);
    for (;;) {
        if (stopping_.load()) return false;
        if (request_.load().starts != heard) break;
        wake_.wait(-1);
    }
    waiting_for_tone_.store(false);
    return true;
}

// Keeps the device playing while tones follow each other, until it has
// played linger_ms_ of silence or is lost; true when it stopped because the
// speaker is going. The device is left paused or lost, ready to close.
bool SdlSpeaker::play_until_silent(SpeakerDevice& device) {
    for (;;) {
        wake_.wait(kDeviceCheckMs);
        if (stopping_.load()) {
            device.fade_out();
            return true;
        }
        if (device.silence_lasted() && device.pause_if_silent()) return false;
        if (device.lost()) return false;  // the next tone opens whatever is there now
    }
}

std::unique_ptr<Speaker> open_speaker(int linger_ms) {
    try {
        return std::make_unique<SdlSpeaker>(linger_ms);
    } catch (const std::system_error&) {  // no pipe or thread to manage the device with
        return std::make_unique<SilentSpeaker>();
    }
}

}  // namespace pc
