/*
 * Works out the size that fits the room, then gives each result pixel one colour picked from the
 * block of source pixels it covers. Colours are picked, not averaged, because the values are
 * indices.
 */
#include "platform/terminal/picture_fit.h"

#include <algorithm>
#include <array>

namespace pc::terminal {

FittedPicture fitted_size(int width, int height, int room_w, int room_h) {
    FittedPicture f;
    if (width <= 0 || height <= 0) return f;
    long long w = width, h = height;
    // The height is checked after the width has shrunk it: 640 x 480 in 500 x 300 becomes 500 x
    // 375, then 400 x 300.
    if (room_w > 0 && w > room_w) {
        h = h * room_w / w;
        w = room_w;
    }
    if (room_h > 0 && h > room_h) {
        w = w * room_h / h;
        h = room_h;
    }
    // A very flat or narrow picture can round to 0 on one side; at least 1 also keeps fit_picture
    // from dividing by zero.
    f.width = static_cast<int>(std::max(1LL, w));
    f.height = static_cast<int>(std::max(1LL, h));
    return f;
}

FittedPicture fit_picture(const std::uint8_t* pixels, int width, int height, int room_w, int room_h) {
    FittedPicture f = fitted_size(width, height, room_w, room_h);
    if (!pixels || f.width == 0) return f;
    f.pixels.resize(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
    if (f.width == width && f.height == height) {
        f.pixels.assign(pixels, pixels + f.pixels.size());
        return f;
    }
    for (int y = 0; y < f.height; ++y) {
        const int y0 = static_cast<int>(static_cast<long long>(y) * height / f.height);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * height / f.height));
        for (int x = 0; x < f.width; ++x) {
            // Each block starts where the last ended: from 640 to 400 wide, x = 0 covers column 0
            // and x = 1 columns 1 and 2.
            const int x0 = static_cast<int>(static_cast<long long>(x) * width / f.width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * width / f.width));
            std::array<int, 16> count{};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    ++count[pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)] & 15];
            // Decided block by block: from 640 to 300 wide, x = 0 spans 2 columns but x = 7 spans
            // 3 (14 to 16).
            const bool fine = x1 - x0 <= 2 && y1 - y0 <= 2;
            int pick = -1;
            for (int c = 0; c < 16; ++c) {
                const int n = count[static_cast<std::size_t>(c)];
                if (n == 0) continue;
                const int best = pick < 0 ? 0 : count[static_cast<std::size_t>(pick)];
                // Strict comparisons leave a tie with the lower colour index.
                if (pick < 0 || (fine ? n < best : n > best)) pick = c;
            }
            f.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(pick);
        }
    }
    return f;
}

}  // namespace pc::terminal
