// The frame a backend holds between the program's present and the moment
// it goes out, for every backend that sends frames: a program that only
// polls presents the same frame at every poll, and that frame is neither
// copied again nor sent again; a frame is sent when the program really
// waits, or, while it only polls, once every kPollFrameIntervalUs, so that a
// loop that only polls is still seen.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace pc {

// How often a program that only polls gets its frame shown.
constexpr std::int64_t kPollFrameIntervalUs = 20000;

// What the program last presented, as a backend holds it.
struct HeldFrame {
    ScreenCells cells = blank_cells();
    Cursor cursor{};
    bool graphics = false;
    std::vector<std::uint8_t> graphics_pixels;  // kGraphicsWidth x kGraphicsHeight while graphics is set
    std::vector<DrawnText> graphics_texts;      // the texts on those pixels
    // The pointer the backend draws itself: shown only when the frame asked
    // for it and the mouse driver had not drawn it in already; a pointer not
    // shown is held as none at all, so that its moves change nothing.
    PointerView pointer{};
};

class FrameHold {
public:
    // Takes a presented frame. False when it is the frame held already:
    // nothing was copied and nothing new waits to be sent.
    bool take(const FrameView& frame);

    // Whether the frame held goes out now, in a wait until deadline_us: it is
    // unsent, and the program really waits (the deadline is still ahead) or
    // has only polled for an interval since the last frame went out.
    bool due(std::int64_t now_us, std::int64_t deadline_us) const;

    // The frame held went out at now_us.
    void sent(std::int64_t now_us);

    bool holds() const { return holds_; }    // a frame has been presented
    bool unsent() const { return unsent_; }  // the frame held has not gone out
    const HeldFrame& frame() const { return frame_; }
    // Counts the graphics pictures taken: a backend that notes it when it
    // sends a picture knows without comparing whether the next one differs.
    std::uint64_t pictures_taken() const { return pictures_taken_; }
    // Around the held picture's pixels that changed since the last
    // graphics_seen() (the whole screen at first): a painter that keeps
    // its own picture of the last one it showed looks only there.
    const PixelBox& graphics_changed() const { return graphics_changed_; }
    void graphics_seen() { graphics_changed_ = PixelBox{}; }

private:
    HeldFrame frame_;
    bool holds_ = false;
    bool unsent_ = false;
    std::int64_t last_sent_us_ = 0;
    std::uint64_t pictures_taken_ = 0;
    PixelBox graphics_changed_ = kWholeGraphicsScreen;
};

}  // namespace pc
