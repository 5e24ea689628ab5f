// Bytes of one sixel frame of get_password's screen (the scene after a
// wrong entry, and after a right one with its loading bar), against the
// 640x480 pixels' raw size, and the cells of the half-block view on 80x25.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_state.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/terminal/half_block_view.h"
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
    const pc::HalfBlockView view = pc::half_block_view(px.data(), pc::kGraphicsWidth, pc::kGraphicsHeight, 80, 25);
    std::printf("%-34s sixel %6zu bytes = %.2f %% of the %d raw pixel bytes, encoded in %.0f us; "
                "half blocks on 80x25: %dx%d cells\n",
                what, sixel.size(), 100.0 * static_cast<double>(sixel.size()) / (640.0 * 480.0), 640 * 480, us,
                view.width, view.height);
    pc::closegraph();
}

}  // namespace

int main() {
    frame_of("get_password, wrong entry:", "guess\r");
    frame_of("get_password, right entry + bar:", "secret\r");
    return 0;
}
