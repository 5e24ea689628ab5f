/*
 * Builds a 256-glyph table from the first candidate font file that proves complete. load_pc_font
 * reads each file in turn, hands the bytes to the parser for its format and checks the result with
 * missing_glyphs; a std::runtime_error from these steps is noted and the next file is tried. The
 * hex parser skips lines it cannot use instead of failing, so gaps in that file come to light only
 * in the glyph check.
 */
#include "platform/window/pc_font.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "platform/graphics/psf_font.h"
#include "platform/video/cp437.h"

namespace pc::win {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The glyph of a unifont line's bitmap, if it is 8 pixels wide (32 hex digits).
bool parse_hex_glyph(std::string_view digits, Glyph& out) {
    // Besides rejecting 16-wide glyphs, this keeps the indexing below in range.
    if (digits.size() != 2 * kGlyphHeight) return false;
    for (int row = 0; row < kGlyphHeight; ++row) {
        const int hi = hex_value(digits[2 * row]), lo = hex_value(digits[2 * row + 1]);
        if (hi < 0 || lo < 0) return false;
        out[row] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return true;
}

std::string describe(int code) {
    static const char* digits = "0123456789ABCDEF";
    // Room for two digits only, so code must be 0 to 255: 26 gives 1Ah.
    return {digits[code >> 4], digits[code & 15], 'h'};
}

}  // namespace

const std::vector<FontFile>& default_font_files() {
    static const std::vector<FontFile> files = {
        {FontFormat::Psf1, "/usr/share/consolefonts/default8x16.psf.gz"},
        {FontFormat::UnifontHex, "/usr/share/unifont/unifont.hex"},
    };
    return files;
}

PcFont parse_psf1(std::span<const std::uint8_t> bytes) {
    // The pc:: is needed: the bare name would find this function itself.
    const std::optional<BitmapFont> psf = pc::parse_psf1(bytes);
    if (!psf) throw std::runtime_error("not a PSF1 font, or cut short");
    // Checked before pc_font_of, which copies the rows into a 16-byte glyph without a bound of its
    // own.
    if (psf->height != kGlyphHeight)
        throw std::runtime_error("glyphs are " + std::to_string(psf->height) + " lines high, not 16");
    return pc_font_of(*psf);
}

PcFont parse_unifont_hex(std::string_view text) {
    // Which codes each wanted character serves (space serves both 00h and 20h).
    std::unordered_multimap<char32_t, int> wanted;
    for (int code = 0; code < 256; ++code)
        wanted.emplace(cp437_to_unicode(static_cast<std::uint8_t>(code)), code);

    PcFont font;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may have no newline. Without the npos test, end + 1 would wrap to 0,
        // nothing would be removed and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        std::uint32_t cp = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + colon, cp, 16);
        // from_chars stops at the first character that is not a hex digit, so ptr must have
        // reached the colon for the whole field to count as the code.
        if (ec != std::errc{} || ptr != line.data() + colon) continue;
        const auto [first, last] = wanted.equal_range(static_cast<char32_t>(cp));
        if (first == last) continue;
        Glyph glyph{};
        if (!parse_hex_glyph(line.substr(colon + 1), glyph)) continue;
        for (auto it = first; it != last; ++it) font.glyphs[it->second] = glyph;
    }
    return font;
}

std::vector<int> missing_glyphs(const PcFont& font) {
    std::vector<int> missing;
    // 00h and FFh are not checked, so a font that leaves them blank is still accepted.
    for (int code = 0x01; code <= 0xFE; ++code) {
        if (code == ' ') continue;
        bool ink = false;
        for (std::uint8_t line : font.glyphs[code]) ink = ink || line != 0;
        if (!ink) missing.push_back(code);
    }
    return missing;
}

PcFont load_pc_font(const std::vector<FontFile>& files) {
    std::string problems;
    for (const FontFile& file : files) {
        try {
            const std::vector<std::uint8_t> bytes = read_maybe_gzipped(file.path);
            PcFont font = file.format == FontFormat::Psf1
                              ? parse_psf1(bytes)
                              : parse_unifont_hex(std::string_view(
                                    reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            const std::vector<int> missing = missing_glyphs(font);
            if (missing.empty()) {
                font.source = file.path;
                return font;
            }
            std::string list;
            for (std::size_t i = 0; i < missing.size() && i < 8; ++i) list += " " + describe(missing[i]);
            if (missing.size() > 8) list += " ...";
            // Caught just below, so an incomplete font is listed among the problems like an
            // unreadable one.
            throw std::runtime_error(std::to_string(missing.size()) + " glyphs missing:" + list);
        } catch (const std::runtime_error& e) {
            problems += "\n  " + file.path + ": " + e.what();
        }
    }
    throw std::runtime_error("no usable 8x16 PC font (install console-data or unifont):" + problems);
}

}  // namespace pc::win
