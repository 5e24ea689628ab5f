// The speaker through SDL's file-writing audio driver: what reaches the
// audio output is a square wave of the pitch asked for, and a tone still
// sounding when the speaker goes away fades out instead of being cut.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/speaker.h"

namespace {

constexpr int kRate = 48000;  // the rate the speaker asks for; the disk driver grants it

// Sets environment variables for the life of the object, then puts them back.
class ScopedEnv {
public:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::vector<float> read_samples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float x;
    while (in.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);
    return samples;
}

TEST(SdlSpeaker, DiskDriverRecordsTheTonesPitchAndItsFadeOut) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("fifteen_speaker_" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(file);
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", file.string());
    env.set("SDL_DISKAUDIODELAY", "0");  // write buffers as fast as they are made

    {
        auto speaker = pc::open_speaker();
        speaker->tone(440);  // asked for before the device is up: heard once it is
        // The device opens on a thread of its own, and the driver's thread
        // then writes without pausing; wait until about a second of sound
        // is written (normally a few milliseconds).
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code ec;
        while (std::chrono::steady_clock::now() < give_up) {
            const auto size = std::filesystem::file_size(file, ec);
            if (!ec && size >= kRate * sizeof(float)) break;
            std::this_thread::yield();
        }
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "this build's speaker is silent (no SDL2 audio)";
        // The speaker goes away with the tone still sounding.
    }

    const auto s = read_samples(file);
    std::filesystem::remove(file);
    ASSERT_GE(s.size(), static_cast<std::size_t>(kRate));

    std::size_t onset = 0;
    while (onset < s.size() && s[onset] == 0.0f) ++onset;
    ASSERT_LT(onset + kRate / 2, s.size());

    // Half a second after the start ramp: 440 Hz by its rising zero crossings.
    const std::size_t from = onset + kRate / 100, to = from + kRate / 2;
    int rising = 0;
    float peak = 0.0f;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++rising;
        peak = std::max(peak, std::abs(s[i]));
    }
    EXPECT_NEAR(rising, 220, 1) << "rising crossings in 0.5 s";
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);

    // The end of the recording is silence reached by a fade: the last
    // millisecond of sound is quieter than the tone.
    ASSERT_EQ(s.back(), 0.0f) << "a tone still sounding at the end must stop";
    std::size_t last = s.size() - 1;
    while (last > onset && s[last] == 0.0f) --last;
    float tail = 0.0f;
    for (std::size_t i = last - kRate / 1000; i <= last; ++i) tail = std::max(tail, std::abs(s[i]));
    EXPECT_LT(tail, peak / 2) << "the tone was cut, not faded";
}

TEST(SdlSpeaker, DeviceThatCannotOpenGivesASilentSpeaker) {
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", "/nonexistent-directory/fifteen.raw");
    auto speaker = pc::open_speaker();
    ASSERT_NE(speaker, nullptr);
    speaker->tone(400);  // no error, no exception, nothing written
    speaker->tone(0);
    speaker.reset();
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-directory/fifteen.raw"));
}

}  // namespace
