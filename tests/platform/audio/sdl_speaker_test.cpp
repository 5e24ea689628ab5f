// The speaker through SDL's file-writing and do-nothing audio drivers: what
// reaches the audio output is a square wave of the pitch asked for, a tone
// too short to outlast the device's opening still sounds, the device (and
// with it the library's audio thread) lives only while tones are played, and
// a tone still sounding when the speaker goes away fades out instead of
// being cut, and a device that cannot open leaves the speaker silent without
// slowing the program.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/sdl_speaker.h"
#include "platform/audio/speaker.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr int kRate = 48000;  // the rate the speaker asks for; the disk driver grants it

using test::ScopedEnv;

std::vector<float> read_samples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float x;
    while (in.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);
    return samples;
}

std::filesystem::path scratch_file(const char* what) {
    return std::filesystem::temp_directory_path() /
           ("fifteen_speaker_" + std::string(what) + "_" + std::to_string(::getpid()) + ".raw");
}

std::uintmax_t size_of(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// SDL's audio device threads in this process (the library names them
// SDLAudioP<n>): one runs for as long as a device is open, filling buffers.
int audio_threads() {
    int count = 0;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name.rfind("SDLAudio", 0) == 0) ++count;
        }
        ::closedir(d);
    }
    return count;
}

// True while a file descriptor of this process refers to file (the disk
// driver holds its file open, buffered, until its device is closed).
bool held_open(const std::filesystem::path& file) {
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code link_ec;
        if (std::filesystem::read_symlink(fd.path(), link_ec) == file) return true;
    }
    return false;
}

// The speaker's device runs on real threads, so these tests wait on what
// those threads do, looking again every millisecond; true if done() came
// true within the time limit.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// First sample that is not silence, or size() if there is none.
std::size_t first_sound(const std::vector<float>& s, std::size_t from = 0) {
    while (from < s.size() && s[from] == 0.0f) ++from;
    return from;
}

// Last sample that is not silence (s must hold one).
std::size_t last_sound(const std::vector<float>& s) {
    std::size_t last = s.size() - 1;
    while (last > 0 && s[last] == 0.0f) --last;
    return last;
}

float peak_of(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(SdlSpeaker, DiskDriverRecordsTheTonesPitchAndItsFadeOut) {
    const auto file = scratch_file("pitch");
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
        ASSERT_TRUE(std::filesystem::exists(file)) << "the disk driver wrote no sound";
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

TEST(SdlSpeaker, ToneEndedBeforeTheDeviceIsUpStillSoundsBriefly) {
    const auto file = scratch_file("short");
    std::filesystem::remove(file);
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", file.string());
    env.set("SDL_DISKAUDIODELAY", "0");
    {
        auto speaker = pc::open_speaker();
        speaker->tone(440);  // begun and ended at once, while the device opens
        speaker->tone(0);
        eventually([&] { return size_of(file) >= kRate / 10 * sizeof(float); });
        ASSERT_TRUE(std::filesystem::exists(file)) << "the disk driver wrote no sound";
    }
    const auto s = read_samples(file);
    std::filesystem::remove(file);

    const std::size_t onset = first_sound(s);
    ASSERT_LT(onset, s.size()) << "the short tone was lost";
    const std::size_t end = last_sound(s);
    const float peak = peak_of(s, onset, end + 1);
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(std::abs(s[onset]), peak / 4) << "the tone starts with a step, not a ramp";
    EXPECT_LT(std::abs(s[end]), peak / 4) << "the tone ends with a step, not a fade";
    // Heard as a blip of about one buffer (512 samples), not as a held tone.
    EXPECT_GT(end - onset, 256u);
    EXPECT_LT(end - onset, 2048u);
}

// ms of silence before the device closes: none at all, and a stretch.
class SdlSpeakerLinger : public ::testing::TestWithParam<int> {};

TEST_P(SdlSpeakerLinger, DeviceClosesAfterASilenceAndOpensAgainForTheNextTone) {
    const auto file = scratch_file("linger");
    std::filesystem::remove(file);
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", file.string());  // buffers written at the pace they play

    const int kLinger = GetParam();
    auto speaker = pc::open_speaker(kLinger);
    speaker->tone(440);
    eventually([&] { return audio_threads() == 1 && size_of(file) >= kRate / 20 * sizeof(float); });
    ASSERT_TRUE(std::filesystem::exists(file)) << "the disk driver wrote no sound";
    ASSERT_EQ(audio_threads(), 1);

    const auto stopped_at = std::chrono::steady_clock::now();
    speaker->tone(0);
    EXPECT_EQ(audio_threads(), 1) << "the device closed without waiting for a silence";
    ASSERT_TRUE(eventually([&] { return audio_threads() == 0 && !held_open(file); }))
        << "the device stayed open in silence";
    const auto open_for = std::chrono::steady_clock::now() - stopped_at;
    EXPECT_GE(open_for, std::chrono::milliseconds(kLinger)) << "a tone soon after this one would wait for a new device";

    // The device played the tone, faded it out, and filled silence a while
    // before it closed (and with it the driver's file).
    const auto first = read_samples(file);
    ASSERT_LT(first_sound(first), first.size());
    const std::size_t end = last_sound(first);
    EXPECT_LT(std::abs(first[end]), peak_of(first, first_sound(first), end) / 4) << "cut, not faded";
    EXPECT_GE(first.size() - end, static_cast<std::size_t>(kRate * kLinger / 1000))
        << "too little silence before closing";

    // The next tone opens a new device (the driver starts a new file), and
    // comes in with a ramp.
    speaker->tone(300);
    ASSERT_TRUE(eventually([&] {
        const auto s = read_samples(file);
        return audio_threads() == 1 && first_sound(s) + kRate / 100 < s.size();
    }));
    speaker.reset();  // still sounding: faded out, then closed
    EXPECT_EQ(audio_threads(), 0);
    const auto second = read_samples(file);
    std::filesystem::remove(file);
    const std::size_t onset = first_sound(second);
    ASSERT_LT(onset, second.size());
    EXPECT_LT(std::abs(second[onset]), peak_of(second, onset, second.size()) / 4) << "begun with a step";
    EXPECT_EQ(second.back(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Lingers, SdlSpeakerLinger, ::testing::Values(0, 150));

TEST(SdlSpeaker, DummyDriverRunsAnAudioThreadOnlyWhileATonePlays) {
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "dummy");
    auto speaker = pc::open_speaker();
    speaker->tone(400);
    ASSERT_TRUE(eventually([] { return audio_threads() == 1; })) << "no audio device was opened for the tone";
    speaker.reset();  // with the tone still sounding
    EXPECT_EQ(audio_threads(), 0) << "the speaker went away and left its device running";
}

// A device that cannot open (the disk driver's file in a directory that is
// not there): tones are silent and never wait on it, the device is not
// probed again at every beep, and once it can open a later tone is heard.
TEST(SdlSpeaker, DeviceThatCannotOpenIsSilentUntilItCanAndNeverDelaysATone) {
    const auto dir = std::filesystem::temp_directory_path() / ("fifteen_speaker_missing_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "sound.raw";
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", file.string());
    env.set("SDL_DISKAUDIODELAY", "0");

    constexpr int kRetryMs = 300;
    const auto made_at = std::chrono::steady_clock::now();
    pc::SdlSpeaker speaker(150, kRetryMs);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        speaker.tone(400 + i);
        speaker.tone(0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(kRetryMs))
        << "tones waited on the failing device";
    ASSERT_TRUE(eventually([&] { return speaker.failed_opens() >= 1; })) << "the device was never tried";
    EXPECT_EQ(audio_threads(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir));

    // The directory appears: the next tone after the retry interval is heard.
    std::filesystem::create_directory(dir);
    const bool heard = eventually([&] {
        speaker.tone(440);
        return size_of(file) >= kRate / 10 * sizeof(float);
    });
    const auto heard_after = std::chrono::steady_clock::now() - made_at;
    EXPECT_TRUE(heard) << "no tone was heard once the device could open";
    EXPECT_GE(heard_after, std::chrono::milliseconds(kRetryMs)) << "tried again before the retry interval";
    EXPECT_EQ(speaker.failed_opens(), 1) << "the missing device was probed again at every beep";
    speaker.tone(0);
    const auto s = read_samples(file);
    std::filesystem::remove_all(dir);
    EXPECT_LT(first_sound(s), s.size()) << "the file holds only silence";
}

}  // namespace
