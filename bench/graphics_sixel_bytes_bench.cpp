// Bytes of one frame of get_password's screen (the scene after a wrong
// entry, and after a right one with its loading bar) as sixel and as the
// PNG pictures of kitty's and iTerm2's protocols, against the 640x480
// pixels' raw size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_state.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/terminal/png_picture.h"
#include "platform/terminal/sixel_frame.h"
#include "tools/tools.h"

namespace {

void frame_of(const char* what, const char* typed) {
    pc::ScriptedBackend backend;
    backend.record_frames(false);
    const pc::HostedMachine host(backend);  // a fresh machine on this backend
    pc::initgraph(nullptr, nullptr, "");
    backend.type(typed);
    try {
        get_password("Please enter the password", "secret");
    } catch (const pc::ScriptEnded&) {
        // The wrong entry waits for a key: the screen is as it stays.
    }
    const auto& px = pc::graphics_state().pixels;
    const auto start = std::chrono::steady_clock::now();
    const std::string sixel = pc::sixel_frame(px.data(), pc::kGraphicsWidth, pc::kGraphicsHeight);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // The PNG's time: the median of 9 after a first one (which loads zlib).
    std::string png = pc::terminal::png_of(px.data(), pc::kGraphicsWidth, pc::kGraphicsHeight);
    std::vector<double> png_times;
    for (int i = 0; i < 9; ++i) {
        const auto png_start = std::chrono::steady_clock::now();
        png = pc::terminal::png_of(px.data(), pc::kGraphicsWidth, pc::kGraphicsHeight);
        png_times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - png_start).count());
    }
    std::sort(png_times.begin(), png_times.end());
    const double png_us = png_times[png_times.size() / 2];
    const std::string kitty = pc::terminal::kitty_picture(png, 66, 25);
    const std::string iterm = pc::terminal::iterm_picture(png, 66, 25);
    std::printf("%-34s sixel %6zu bytes = %.2f %% of the %d raw pixel bytes, encoded in %.0f us; "
                "kitty %6zu bytes, iTerm2 %6zu bytes (PNG %zu, encoded in %.0f us)\n",
                what, sixel.size(), 100.0 * static_cast<double>(sixel.size()) / (640.0 * 480.0), 640 * 480, us,
                kitty.size(), iterm.size(), png.size(), png_us);
    pc::closegraph();
}

}  // namespace

int main() {
    frame_of("get_password, wrong entry:", "guess\r");
    frame_of("get_password, right entry + bar:", "secret\r");
    return 0;
}
