// A test session on the graphics screen: a fresh machine on the scripted
// backend with the graphics screen open, the pictures the program showed,
// and helpers to read pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/scripted/scripted_backend.h"

namespace test {

// One picture the program showed, from the time it was first presented
// (a picture of the scripted backend's recorded frames).
struct Shot {
    std::int64_t time_us;
    const std::vector<std::uint8_t>& pixels;
    int pixel(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * pc::kGraphicsWidth + static_cast<std::size_t>(x)); }
};

// The scripted backend, with its recorded frames read as pictures.
class GraphicsBackend : public pc::ScriptedBackend {
public:
    // Off for long runs whose pictures a test does not look at.
    void keep_shots(bool on) { record_frames(on); }
    // The pictures shown while the graphics screen was on, in order; frames
    // that changed only the text beneath are one picture.
    std::vector<Shot> shots() const;
    // The picture on show at time t (the last one presented at or before it).
    Shot shot_at(std::int64_t t_us) const;
};

class GraphicsSession {
public:
    GraphicsSession();  // fresh machine, graphics screen open and black
    ~GraphicsSession();
    GraphicsSession(const GraphicsSession&) = delete;
    GraphicsSession& operator=(const GraphicsSession&) = delete;

    GraphicsBackend& backend() { return backend_; }

    // Runs body; true when it returned, false when it waited for a key the
    // script did not have.
    template <class Body>
    bool run(Body&& body) {
        try {
            body();
            return true;
        } catch (const pc::ScriptEnded&) {
            return false;
        }
    }

private:
    GraphicsBackend backend_;
};

// The screen's pixels now.
int pixel(int x, int y);
const std::vector<std::uint8_t>& pixels();

// Pixels of colour c inside the rectangle (edges included).
int count_colour(const std::vector<std::uint8_t>& pixels, int colour, int left, int top, int right, int bottom);

// The smallest rectangle holding every pixel of colour c; false when none has it.
struct Box {
    int left, top, right, bottom;
};
bool bounding_box(const std::vector<std::uint8_t>& pixels, int colour, Box& box);

// The tones of a scene's 40 curtain steps: a 10 ms tone every 20 ms from
// 10 ms on, first_hz rising by step_hz, and the speaker off at the end.
void expect_curtain_tones(const pc::ScriptedBackend& b, int first_hz, int step_hz);

// The Hershey fonts are there: a run without them tests nothing.
void require_fonts();

}  // namespace test
