/*
 * Builds the complete byte strings that make a terminal show a picture, leaving the sending to the
 * caller. Pixels go through png_of first, and the PNG it returns is passed to kitty_picture or
 * iterm_picture, which both put it through base64 so that no image byte can be mistaken for the
 * end of the escape sequence. No state is kept between calls.
 */
#include "platform/terminal/png_picture.h"

#include <span>

#include "platform/video/pc_palette.h"
#include "platform/video/palette_png.h"

namespace pc::terminal {

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte above 127 would otherwise widen to a
        // negative number and overwrite the other bytes' bits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes left are padded to four characters: the single byte 0x4D gives digits 19
    // and 16, so "TQ==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string png_of(const std::uint8_t* pixels, int width, int height) {
    return palette_png(pixels, width, height, std::span<const std::uint32_t>(kPalette.data(), kPalette.size()));
}

std::string kitty_picture(std::string_view png, int cols, int rows) {
    const std::string payload = base64(png);
    constexpr std::size_t kChunk = 4096;
    std::string out = "\x1b_Ga=T,f=100,t=d,i=1,p=1,q=2,C=1,c=" + std::to_string(cols) + ",r=" + std::to_string(rows);
    std::size_t at = 0;
    // The body runs at least once, so an empty payload still yields a finished sequence with m=0.
    // A payload of 5000 characters goes as 4096 with m=1, then 904 with m=0.
    do {
        const std::size_t n = std::min(kChunk, payload.size() - at);
        if (at > 0) out += "\x1b_Gq=2";
        out += at + n < payload.size() ? ",m=1;" : ",m=0;";
        out.append(payload, at, n);
        out += "\x1b\\";
        at += n;
    } while (at < payload.size());
    return out;
}

std::string kitty_remove() { return "\x1b_Ga=d,d=I,i=1,q=2\x1b\\"; }

std::string iterm_picture(std::string_view png, int cols, int rows) {
    // The size given is that of the raw PNG, not of its longer base64 text.
    return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=" + std::to_string(cols) +
           ";height=" + std::to_string(rows) + ";preserveAspectRatio=1;doNotMoveCursor=1:" + base64(png) + "\a";
}

}  // namespace pc::terminal
