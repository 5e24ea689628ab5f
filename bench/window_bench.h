// What the window benchmarks share: the game started in a real window on an
// X server of its own, brought to its board, and the CPU its process uses.
#pragma once
#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/pty_game.h"
#include "platform/window/pc_font.h"
#include "platform/window/screen_fit.h"
#include "tests/platform/window/x_session.h"

namespace bench {

// The fifteen binary built beside bench/, or the first argument.
inline std::string window_game_path(int argc, char** argv) {
    if (argc > 1) return std::filesystem::absolute(argv[1]).string();
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "fifteen").string();
}

// Whether the window's picture shows character ch at (row, col) in ink.
inline bool cell_has(const test::RgbPicture& p, int row, int col, std::uint8_t ch, std::uint32_t ink) {
    static const pc::win::PcFont font = pc::win::load_pc_font();
    const pc::win::Rect place = pc::win::fit_screen({640, 400}, {p.width, p.height});
    const int scale = place.w / 640;
    if (scale < 1) return false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inked = font.glyphs[ch][y] & (0x80 >> x);
            const std::uint32_t seen = p.at(place.x + (col * 8 + x) * scale, place.y + (row * 16 + y) * scale);
            if (inked != (seen == ink)) return false;
        }
    return true;
}

// The game in a window, brought to where a benchmark wants it, in a fresh directory.
class WindowGame {
public:
    // keys_at_start go to the start screen; ready_char is what the
    // top-left cell shows, in yellow, once the game waits for the benchmark
    // ('0': the move counter of the board).
    explicit WindowGame(const std::string& binary, const std::vector<std::string>& keys_at_start = {"space"},
                        std::uint8_t ready_char = '0') {
        char dir_template[] = "/tmp/fifteen-window-bench-XXXXXX";
        if (!mkdtemp(dir_template)) throw std::runtime_error("mkdtemp failed");
        dir_ = dir_template;
        game_ = std::make_unique<test::XProgram>(server_, binary, std::vector<std::string>{"--window"}, dir_);
        window_ = game_->wait_for_window("fifteen", test::within(std::chrono::seconds(10)));
        if (!window_) throw std::runtime_error(binary + " opened no window");
        game_->keys(window_, keys_at_start);
        const auto board = game_->screenshot_until(
            window_, [&](const test::RgbPicture& p) { return cell_has(p, 0, 0, ready_char, 0xFFFF55); },
            test::within(std::chrono::seconds(30)));
        if (!board || !cell_has(*board, 0, 0, ready_char, 0xFFFF55))
            throw std::runtime_error("the game never showed what the benchmark waits for");
    }
    ~WindowGame() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    test::XProgram& game() { return *game_; }
    unsigned long window() const { return window_; }
    pid_t pid() const { return game_->pid(); }

private:
    test::XServer server_;
    std::string dir_;
    std::unique_ptr<test::XProgram> game_;
    unsigned long window_ = 0;
};

}  // namespace bench
