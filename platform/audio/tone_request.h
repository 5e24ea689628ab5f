// What the game's thread asks of the speaker, read by the speaker's manager
// thread and by the audio callback. It is one 64-bit atomic word, so that
// both read it whole: the number of tone starts so far in the high half, the
// pitch wanted now in the low half. Counting starts lets a tone begun and
// ended between two audio buffers still be heard.
#pragma once
#include <atomic>
#include <cstdint>

namespace pc {

class ToneRequest {
public:
    struct Now {
        std::uint32_t starts;  // tones started so far
        int hz;                // pitch wanted now, 0 for silence
    };

    // The game's thread only (it alone counts the starts). Sequentially
    // consistent, so that a sleeper announcing its sleep with another
    // sequentially consistent store either sees this request or is seen.
    void set(int hz) {
        if (hz < 0) hz = 0;
        if (hz > 0) {
            last_started_hz_.store(hz, std::memory_order_relaxed);
            ++starts_;
        }
        word_.store((std::uint64_t{starts_} << 32) | static_cast<std::uint32_t>(hz));
    }

    Now load() const {
        const std::uint64_t word = word_.load();
        return {static_cast<std::uint32_t>(word >> 32), static_cast<int>(static_cast<std::uint32_t>(word))};
    }

    // The pitch of the latest tone started (published before the start
    // count that announces it).
    int last_started_hz() const { return last_started_hz_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> word_{0};
    std::atomic<int> last_started_hz_{0};
    std::uint32_t starts_ = 0;
};

}  // namespace pc
