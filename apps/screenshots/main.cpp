// Screenshots of the programs made by the programs themselves, for the
// AppStream data: each runs on the headless backend with a few scripted
// keys, and the last screen it showed is written as a PNG picture (640x400,
// the PC font), as the window would show it.
//   fifteen-screenshots GAME.png TOUR.png
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <functional>
#include <string>

#include "apps/fifteen-tour/tour_menu.h"
#include "game/board.h"
#include "game/main_loop.h"
#include "platform/host/host.h"
#include "platform/keyboard/key_codes.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/window/frame_png.h"

namespace {

// The emulated time at which the keys that end a program are pressed, once
// the screen to picture has long been shown.
constexpr std::int64_t kLeaveAtUs = 60'000'000;

// Runs body on a fresh machine with the keys script gives, then the keys
// leave gives at kLeaveAtUs, and writes the last screen shown before then to
// path.
bool screenshot(const std::function<void(pc::ScriptedBackend&)>& script, std::initializer_list<std::uint16_t> leave,
                const pc::ProgramBody& body, const std::string& path) {
    pc::ScriptedBackend backend;
    script(backend);
    std::int64_t at = kLeaveAtUs;
    for (const std::uint16_t key : leave) backend.key(key, at++);
    pc::HostedMachine machine(backend);
    const pc::BodyEnd end = machine.run([&] {
        try {
            body();
        } catch (const pc::ScriptEnded&) {
        }
    });
    const pc::RecordedFrame* shown = nullptr;
    for (const pc::RecordedFrame& f : backend.frames())
        if (f.time_us < kLeaveAtUs) shown = &f;
    if ((end.exit_code && *end.exit_code != 0) || end.failure || shown == nullptr || backend.keys_left() != 0) {
        std::fprintf(stderr, "fifteen-screenshots: %s: the program did not run to the screen meant\n", path.c_str());
        return false;
    }
    const std::string error = pc::win::write_recorded_frame_png(*shown, path);
    if (!error.empty()) {
        std::fprintf(stderr, "fifteen-screenshots: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fifteen-screenshots GAME.png TOUR.png\n");
        return 2;
    }
    using namespace pc::key;
    // The game: past the splash bar, a few moves into a game; then Esc and
    // no to storing it.
    const bool game = screenshot([](pc::ScriptedBackend& b) { b.type(" ").keys({Down, Right, Down, Right, Up}); },
                                 {Esc, 0x316E},
                                 [] {
                                     reset_game_state();
                                     game_main();
                                 },
                                 argv[1]);
    // The tour: its File menu open, the second item marked; then Esc twice.
    const bool tour =
        screenshot([](pc::ScriptedBackend& b) { b.type("f").key(Down); }, {Esc, Esc}, [] { tour::menu_loop(); }, argv[2]);
    return game && tour ? 0 : 1;
}
