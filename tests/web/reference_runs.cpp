// What the native program does on the headless backend, for the browser
// tests to hold the page against:
//   web_reference_runs frame SERVICE KEYS OUT   runs a tour service with KEYS
//       typed ("\r" for Enter), and writes the last frame it showed to OUT as
//       one byte a pixel: colour 0..15, 640x400 (text) or 640x480 (graphics),
//       after a first line "WIDTH HEIGHT\n"
//   web_reference_runs tones SERVICE KEYS       the tones it asked for, in
//       order, one frequency a line (0 for silence)
//   web_reference_runs solution                 the arrow keys' scan codes that
//       solve the game's start board, one a line
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "apps/fifteen-tour/tour_services.h"
#include "game/board.h"
#include "platform/window/pc_font.h"
#include "platform/window/text_renderer.h"
#include "tests/game/shortest_solution.h"
#include "tests/support/session.h"

namespace {

int usage() {
    std::fputs("usage: web_reference_runs frame SERVICE KEYS OUT | tones SERVICE KEYS | solution\n", stderr);
    return 2;
}

// Runs one tour service until it waits for a key the script does not have.
bool run_service(test::Session& session, const char* name, const char* keys) {
    const tour::Service* service = tour::find_service(name);
    if (service == nullptr) {
        std::fprintf(stderr, "no tour service called %s\n", name);
        return false;
    }
    session.keys().type(keys);
    session.run([&] { service->run(); });
    return true;
}

int write_frame(const char* name, const char* keys, const char* out_path) {
    test::Session session;
    if (!run_service(session, name, keys)) return 1;
    const auto& frames = session.backend().frames();
    if (frames.empty()) {
        std::fputs("the service showed no frame\n", stderr);
        return 1;
    }
    const pc::RecordedFrame& last = frames.back();
    int width = pc::win::kTextWidth, height = pc::win::kTextHeight;
    std::vector<std::uint8_t> pixels;
    if (last.pixels) {
        width = pc::kGraphicsWidth;
        height = pc::kGraphicsHeight;
        pixels = *last.pixels;
    } else {
        const pc::win::PcFont font = pc::win::load_pc_font();
        pixels.assign(static_cast<std::size_t>(width) * height, 0);
        // The cursor's blink phase "on", as the page shows it when the frame arrives.
        pc::win::draw_text_screen(font, last.cells, last.cursor, {}, pixels);
    }
    std::ofstream out(out_path, std::ios::binary);
    out << width << ' ' << height << '\n';
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    return out ? 0 : 1;
}

int print_tones(const char* name, const char* keys) {
    test::Session session;
    if (!run_service(session, name, keys)) return 1;
    for (const pc::RecordedTone& t : session.backend().tones()) std::printf("%d\n", t.hz);
    return 0;
}

int print_solution() {
    for (int scan : test::shortest_solution(cbox)) std::printf("%d\n", scan);
    return 0;
}

// "\r" and "\n" in the keys argument stand for Enter.
std::string unescaped(const char* keys) {
    std::string out;
    for (const char* p = keys; *p; ++p) {
        if (p[0] == '\\' && (p[1] == 'r' || p[1] == 'n')) {
            out += '\r';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "solution") == 0) return print_solution();
    if (argc == 5 && std::strcmp(argv[1], "frame") == 0) return write_frame(argv[2], unescaped(argv[3]).c_str(), argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "tones") == 0) return print_tones(argv[2], unescaped(argv[3]).c_str());
    return usage();
}
