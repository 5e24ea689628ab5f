// The speaker's waveform: pitch, phase kept across pitch changes, no clicks
// at starts and stops, and no aliasing of high tones.
#include "platform/audio/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr float kAmp = 0.25f;

std::vector<float> render(pc::SquareWave& wave, int n, int hz) {
    std::vector<float> out(n);
    wave.render(out.data(), n, hz);
    return out;
}

// Samples at which the wave crosses zero going up.
std::vector<int> rising_crossings(const std::vector<float>& s, int from = 1) {
    std::vector<int> at;
    for (int i = std::max(from, 1); i < static_cast<int>(s.size()); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) at.push_back(i);
    return at;
}

// Magnitude of the component at hz (Goertzel), normalised so that a sine of
// amplitude A gives A. With a 1 s block every whole hertz is an exact bin.
double magnitude(const std::vector<float>& s, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : s) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(s.size());
}

class SquareWavePitch : public ::testing::TestWithParam<int> {};

TEST_P(SquareWavePitch, OneSecondHoldsExactlyThatManyPeriods) {
    const int hz = GetParam();
    pc::SquareWave wave(kRate, kAmp);
    const auto s = render(wave, kRate, hz);
    // The first period starts at phase 0 (sample 0, from silence); every
    // later period adds one rising crossing.
    const auto up = rising_crossings(s);
    EXPECT_NEAR(static_cast<double>(up.size()), hz - 1, 1.0) << hz << " Hz";
    // Full loudness once the ramp is over.
    float peak = 0.0f;
    for (int i = kRate / 2; i < kRate; ++i) peak = std::max(peak, std::abs(s[i]));
    EXPECT_NEAR(peak, kAmp, 0.02f);
}

// The credits' falling tone spans 230 Hz down to 10 Hz; the message box beeps at 400.
INSTANTIATE_TEST_SUITE_P(Tones, SquareWavePitch, ::testing::Values(10, 230, 400, 440, 1000, 5000));

TEST(SquareWave, PitchChangeKeepsThePhase) {
    pc::SquareWave wave(kRate, kAmp);
    // 300 samples of 440 Hz are 2.75 periods: the wave is in the middle of
    // its low half when the pitch doubles.
    auto s = render(wave, 300, 440);
    const auto after = render(wave, 100, 880);
    s.insert(s.end(), after.begin(), after.end());

    EXPECT_NEAR(s[299], -kAmp, 1e-4f);
    EXPECT_NEAR(s[300], -kAmp, 1e-4f) << "a restarted phase jumps to the high half";
    // The low half runs on to phase 1: a quarter period of 440 Hz left, which
    // at 880 Hz takes 0.25 * 48000 / 880 = 13.6 samples.
    const auto up = rising_crossings(s, 300);
    ASSERT_FALSE(up.empty());
    EXPECT_NEAR(up.front(), 300 + 13.6, 1.0);
    // Then one 880 Hz period per 54.5 samples.
    ASSERT_GE(up.size(), 2u);
    EXPECT_NEAR(up[1] - up[0], 54.5, 1.0);
}

TEST(SquareWave, StartsAndStopsRampWithoutAStep) {
    pc::SquareWave wave(kRate, kAmp, 4.0);
    auto s = render(wave, 1000, 400);
    const auto off = render(wave, 1000, 0);
    s.insert(s.end(), off.begin(), off.end());

    // Start: no sample of the first millisecond reaches a quarter of full loudness.
    for (int i = 0; i < kRate / 1000; ++i) EXPECT_LE(std::abs(s[i]), kAmp / 4) << i;
    // Stop at sample 1000 (in the high half of a 400 Hz period): the wave
    // fades instead of dropping to 0 at once ...
    ASSERT_GT(s[999], kAmp * 0.9f);
    EXPECT_GT(s[1000], kAmp * 0.9f);
    for (int i = 1000; i < 1018; ++i) EXPECT_LE(s[i - 1] - s[i], kAmp * 0.01f) << i;  // edge at 1020
    // ... and is silent once the 4 ms ramp is over.
    for (int i = 1000 + 4 * kRate / 1000 + 1; i < 2000; ++i) ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_TRUE(wave.silent());
}

TEST(SquareWave, HighToneDoesNotFoldBackBelowIt) {
    // A 5 kHz square wave's odd harmonics above 24 kHz fold back onto odd
    // kilohertz (45 kHz to 3 kHz, 95 kHz to 1 kHz, ...) when it is not
    // band-limited; a naive square puts them only 16 to 24 dB under the fundamental.
    pc::SquareWave wave(kRate, kAmp);
    render(wave, kRate / 10, 5000);  // past the ramp
    const auto s = render(wave, kRate, 5000);
    const double fundamental = magnitude(s, 5000);
    EXPECT_NEAR(fundamental, kAmp * 4 / std::numbers::pi, 0.03);
    for (int alias : {1000, 3000, 7000, 9000, 11000, 13000}) {
        const double db = 20.0 * std::log10(magnitude(s, alias) / fundamental);
        EXPECT_LT(db, -30.0) << alias << " Hz";
    }
}

TEST(SquareWave, InaudibleTonesAreSilence) {
    pc::SquareWave wave(kRate, kAmp);
    for (int hz : {0, -5, 21000, 30000, 1193180}) {
        const auto s = render(wave, 2000, hz);
        for (float x : s) ASSERT_EQ(x, 0.0f) << hz;
    }
}

}  // namespace
