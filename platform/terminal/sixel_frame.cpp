#include "platform/terminal/sixel_frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/video/pc_palette.h"

namespace pc {

namespace {

// A palette byte as sixel's per cent, rounded.
int percent(std::uint32_t byte) { return static_cast<int>(((byte & 0xFF) * 100 + 127) / 255); }

// One sixel character (bits 0-5 the band's rows, top first) `count` times.
void put_run(std::string& out, int bits, int count) {
    const char c = static_cast<char>('?' + bits);
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += c;
    } else {
        out.append(static_cast<std::size_t>(count), c);
    }
}

// The sequence's start: the picture's size and the 16 colours.
std::string sixel_start(int width, int height) {
    std::string out = "\x1bPq\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (std::size_t i = 0; i < 16; ++i)
        out += "#" + std::to_string(i) + ";2;" + std::to_string(percent(kPalette[i] >> 16)) + ";" +
               std::to_string(percent(kPalette[i] >> 8)) + ";" + std::to_string(percent(kPalette[i]));
    return out;
}

// The band of six rows from `top`, after the band separator ('-') for all
// but the first: one pass for each colour the band holds, its pixels as
// sixel characters, runs of one character counted, the columns after its
// last pixel left out. Every pixel is painted by exactly one pass. `bits`
// is scratch of 16 x width bytes, all zero, and left so.
void sixel_band(const std::uint8_t* pixels, int width, int height, int top, std::vector<std::uint8_t>& bits, std::string& out) {
    // bits[c * width + x]: the band's rows at column x that hold colour c.
    std::array<int, 16> last{};  // one past the last column holding each colour; 0 for none
    const int rows = std::min(6, height - top);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(top + r) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const int c = row[x] & 15;
            bits[static_cast<std::size_t>(c) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] |=
                static_cast<std::uint8_t>(1u << r);
            last[static_cast<std::size_t>(c)] = x + 1;  // columns go up along a row
        }
    }
    // The row loop above keeps only each colour's last column in the last
    // row holding it: the band's last column is found from the bits.
    for (int c = 0; c < 16; ++c) {
        int& end = last[static_cast<std::size_t>(c)];
        if (end == 0) continue;
        const std::uint8_t* b = bits.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(width);
        end = width;
        while (b[end - 1] == 0) --end;
    }
    if (top > 0) out += '-';
    bool first = true;
    for (int c = 0; c < 16; ++c) {
        const int end = last[static_cast<std::size_t>(c)];
        if (end == 0) continue;
        if (!first) out += '$';
        first = false;
        out += '#';
        out += std::to_string(c);
        std::uint8_t* b = bits.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(width);
        for (int x = 0; x < end;) {
            int n = 1;
            while (x + n < end && b[x + n] == b[x]) ++n;
            put_run(out, b[x], n);
            x += n;
        }
        std::fill(b, b + end, 0);  // nothing lies past the last column
    }
}

}  // namespace

// Band by band (six rows).
std::string sixel_frame(const std::uint8_t* pixels, int width, int height) {
    std::string out;
    if (!pixels || width <= 0 || height <= 0) return out;
    out = sixel_start(width, height);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(16) * static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += 6) sixel_band(pixels, width, height, top, bits, out);
    out += "\x1b\\";
    return out;
}

std::string SixelFrames::frame(const std::uint8_t* pixels, int width, int height, int first_changed, int last_changed) {
    if (!pixels || width <= 0 || height <= 0) {
        forget();
        return {};
    }
    const std::size_t bands = static_cast<std::size_t>(height + 5) / 6;
    if (width != width_ || height != height_ || bands_.size() != bands) {
        width_ = width;
        height_ = height;
        bands_.assign(bands, std::string());
        bits_.assign(static_cast<std::size_t>(16) * static_cast<std::size_t>(width), 0);
        first_changed = 0;
        last_changed = height - 1;
    }
    std::string out = sixel_start(width, height);
    for (std::size_t band = 0; band < bands; ++band) {
        const int top = static_cast<int>(band) * 6;
        std::string& kept = bands_[band];
        if (kept.empty() || (top <= last_changed && top + 5 >= first_changed)) {
            kept.clear();
            sixel_band(pixels, width, height, top, bits_, kept);
        }
        out += kept;
    }
    out += "\x1b\\";
    return out;
}

bool device_attributes_offer_sixel(std::string_view reply) {
    const std::size_t start = reply.find("\x1b[?");
    if (start == std::string_view::npos) return false;
    std::size_t pos = start + 3;
    int index = 0;
    while (pos < reply.size()) {
        std::size_t end = pos;
        int value = 0;
        bool digits = false;
        while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') {
            value = std::min(value * 10 + (reply[end] - '0'), 100000);
            digits = true;
            ++end;
        }
        if (!digits) return false;
        if (index > 0 && value == 4) return true;
        ++index;
        if (end >= reply.size() || reply[end] == 'c') return false;
        if (reply[end] != ';') return false;
        pos = end + 1;
    }
    return false;
}

}  // namespace pc
