/*
 * Sets up and tears down the machine around a graphics test and reads back what was drawn. A
 * session installs its own backend before opening the screen, and frames recorded there are later
 * read as pictures by shots and shot_at. The pixel helpers work on any buffer of the screen's
 * size, whether the live one or a recorded picture.
 */
#include "tests/platform/graphics/graphics_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/graphics/fonts.h"

namespace test {

std::vector<Shot> GraphicsBackend::shots() const {
    std::vector<Shot> out;
    const std::vector<std::uint8_t>* last = nullptr;
    for (const pc::RecordedFrame& f : frames()) {
        // Frames with an unchanged picture share one buffer, so comparing addresses is enough; a
        // picture redrawn into a new buffer counts again even if it looks the same.
        if (!f.pixels || f.pixels.get() == last) continue;
        last = f.pixels.get();
        // The Shot refers to the frame's buffer without copying it, so it must not outlive that
        // buffer.
        out.push_back({f.time_us, *f.pixels});
    }
    return out;
}

Shot GraphicsBackend::shot_at(std::int64_t t_us) const {
    const pc::RecordedFrame* found = nullptr;
    for (const pc::RecordedFrame& f : frames())
        if (f.time_us <= t_us && f.pixels) found = &f;
    if (!found) throw std::runtime_error("no picture by then");
    return {found->time_us, *found->pixels};
}

// The order matters: the reset comes first, and the backend must be in place before the screen
// opens on it.
GraphicsSession::GraphicsSession() {
    pc::reset_machine();
    pc::set_backend(&backend_);
    pc::initgraph(nullptr, nullptr, "");
}

GraphicsSession::~GraphicsSession() {
    pc::closegraph();
    // The machine must let go of backend_ before the member is destroyed, which happens right
    // after this body.
    pc::set_backend(nullptr);
}

const std::vector<std::uint8_t>& pixels() { return pc::machine().graphics.pixels; }
int pixel(int x, int y) { return pc::getpixel(x, y); }

int count_colour(const std::vector<std::uint8_t>& px, int colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (px.at(static_cast<std::size_t>(y) * pc::kGraphicsWidth + static_cast<std::size_t>(x)) == colour) ++n;
    return n;
}

bool bounding_box(const std::vector<std::uint8_t>& px, int colour, Box& box) {
    bool any = false;
    for (int y = 0; y < pc::kGraphicsHeight; ++y)
        for (int x = 0; x < pc::kGraphicsWidth; ++x) {
            if (px.at(static_cast<std::size_t>(y) * pc::kGraphicsWidth + static_cast<std::size_t>(x)) != colour) continue;
            // The first match seeds the box; without one, box keeps the caller's values.
            if (!any) box = {x, y, x, y};
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            any = true;
        }
    return any;
}

void expect_curtain_tones(const pc::ScriptedBackend& b, int first_hz, int step_hz) {
    const auto& tones = b.tones();
    ASSERT_EQ(tones.size(), 40u);
    for (std::size_t k = 0; k < 40; ++k) {
        const auto step = static_cast<std::int64_t>(k);
        EXPECT_EQ(tones[k].hz, first_hz + step_hz * static_cast<int>(k)) << "step " << k;
        // Step 0 starts at 10 ms and step 39 at 790 ms, both in microseconds here.
        EXPECT_EQ(tones[k].start_us, (20 * step + 10) * 1000) << "step " << k;
        EXPECT_EQ(tones[k].length_us, 10 * 1000) << "step " << k;
    }
    EXPECT_EQ(b.current_tone(), 0);
}

// A failed ASSERT returns from this function alone, so a caller that must stop has to check for
// the fatal failure itself.
void require_fonts() {
    ASSERT_NE(pc::stroked_font(pc::TRIPLEX_FONT), nullptr)
        << "rowmant.jhf not found in " << pc::hershey_directory() << ": install hershey-fonts-data";
    ASSERT_NE(pc::stroked_font(pc::SMALL_FONT), nullptr) << "rowmans.jhf not found: install hershey-fonts-data";
    ASSERT_NE(pc::bitmap_font_8x8(), nullptr) << "console-data's cp865-8x8.psf.gz not found: install console-data";
}

}  // namespace test
