// The PC speaker's waveform: a square wave, band-limited with polyBLEP so
// that high tones do not alias, whose phase runs on across pitch changes and
// whose loudness ramps in and out over a few milliseconds so that starting
// or stopping a tone never clicks. Pure arithmetic: no audio library here.
#pragma once
#include <algorithm>

namespace pc {

class SquareWave {
public:
    // Tones at or above this share of the sample rate (or above 20 kHz) are
    // inaudible or cannot be band-limited; they play as silence.
    static constexpr double kHighestShareOfRate = 0.45;
    static constexpr double kHighestAudibleHz = 20000.0;

    explicit SquareWave(int sample_rate, float amplitude = 0.25f, double ramp_ms = 4.0)
        : rate_(sample_rate > 0 ? sample_rate : 48000),
          amplitude_(amplitude),
          ramp_step_(1.0 / std::max(1.0, ramp_ms * rate_ / 1000.0)) {}

    int sample_rate() const { return rate_; }

    bool audible(int hz) const {
        return hz > 0 && hz < kHighestAudibleHz && hz < kHighestShareOfRate * rate_;
    }

    // Fills out[0..n) sounding hz throughout (silence for an inaudible hz).
    void render(float* out, int n, int hz) {
        const bool on = audible(hz);
        if (on) dt_ = static_cast<double>(hz) / rate_;  // new pitch, same phase
        for (int i = 0; i < n; ++i) {
            if (on) {
                envelope_ = std::min(1.0, envelope_ + ramp_step_);
            } else {
                envelope_ = std::max(0.0, envelope_ - ramp_step_);
            }
            if (envelope_ <= 0.0) {
                // Fully faded: restart the next tone at the start of a period.
                phase_ = 0.0;
                out[i] = 0.0f;
                continue;
            }
            out[i] = static_cast<float>(amplitude_ * envelope_ * square(phase_, dt_));
            phase_ += dt_;
            if (phase_ >= 1.0) phase_ -= 1.0;
        }
    }

    // True when nothing is sounding, not even the tail of a fade.
    bool silent() const { return envelope_ <= 0.0; }

private:
    // polyBLEP: the residual that turns a naive step into a band-limited one,
    // for a step at phase 0 and a phase increment dt per sample.
    static double blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    static double square(double t, double dt) {
        double value = t < 0.5 ? 1.0 : -1.0;
        value += blep(t, dt);                // rising edge at phase 0
        double falling = t + 0.5;
        if (falling >= 1.0) falling -= 1.0;
        value -= blep(falling, dt);          // falling edge at phase 0.5
        return value;
    }

    int rate_;
    float amplitude_;
    double ramp_step_;
    double phase_ = 0.0;     // position in the period, 0 <= phase < 1
    double dt_ = 0.0;        // phase increment per sample of the pitch sounding
    double envelope_ = 0.0;  // 0 silent .. 1 full loudness
};

}  // namespace pc
