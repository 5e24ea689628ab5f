#include "platform/terminal/sixel_frame.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/host/shared_library.h"
#include "platform/video/pc_palette.h"

namespace pc {

namespace {

// The libsixel functions the pictures are encoded with, looked up the
// first time one is: a game that never shows the graphics screen in a
// sixel terminal never loads libsixel.
struct Libsixel {
    SharedLibrary library{"libsixel.so.1"};
    decltype(&sixel_output_new) output_new = nullptr;
    decltype(&sixel_output_unref) output_unref = nullptr;
    decltype(&sixel_dither_new) dither_new = nullptr;
    decltype(&sixel_dither_unref) dither_unref = nullptr;
    decltype(&sixel_dither_set_palette) dither_set_palette = nullptr;
    decltype(&sixel_dither_set_pixelformat) dither_set_pixelformat = nullptr;
    decltype(&sixel_encode) encode = nullptr;
    bool ok = false;

    Libsixel() {
        ok = library.ok() && library.find(output_new, "sixel_output_new") &&
             library.find(output_unref, "sixel_output_unref") && library.find(dither_new, "sixel_dither_new") &&
             library.find(dither_unref, "sixel_dither_unref") &&
             library.find(dither_set_palette, "sixel_dither_set_palette") &&
             library.find(dither_set_pixelformat, "sixel_dither_set_pixelformat") &&
             library.find(encode, "sixel_encode");
    }
};

const Libsixel& libsixel() {
    static const Libsixel loaded;
    return loaded;
}

// The PC palette as libsixel takes it: red, green, blue bytes a colour.
constexpr std::array<unsigned char, 16 * 3> sixel_palette() {
    std::array<unsigned char, 16 * 3> bytes{};
    for (std::size_t i = 0; i < 16; ++i) {
        bytes[i * 3] = static_cast<unsigned char>(kPalette[i] >> 16);
        bytes[i * 3 + 1] = static_cast<unsigned char>(kPalette[i] >> 8);
        bytes[i * 3 + 2] = static_cast<unsigned char>(kPalette[i]);
    }
    return bytes;
}
constexpr auto kSixelPalette = sixel_palette();

int append(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return 0;
}

}  // namespace

std::string sixel_frame(const std::uint8_t* pixels, int width, int height) {
    std::string out;
    if (!pixels || width <= 0 || height <= 0) return out;
    const Libsixel& sixel = libsixel();
    if (!sixel.ok) return {};
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    if (SIXEL_FAILED(sixel.output_new(&output, append, &out, nullptr))) return {};
    if (SIXEL_FAILED(sixel.dither_new(&dither, 16, nullptr))) {
        sixel.output_unref(output);
        return {};
    }
    sixel.dither_set_palette(dither, const_cast<unsigned char*>(kSixelPalette.data()));
    sixel.dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    // libsixel reads the pixels only; its interface is not const. Indices
    // above 15 would name palette entries that do not exist: fold them.
    std::vector<unsigned char> copy(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (unsigned char& p : copy) p &= 15;
    const SIXELSTATUS status = sixel.encode(copy.data(), width, height, 8, dither, output);
    sixel.dither_unref(dither);
    sixel.output_unref(output);
    if (SIXEL_FAILED(status)) return {};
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
