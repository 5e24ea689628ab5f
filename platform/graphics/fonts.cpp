#include "platform/graphics/fonts.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdlib>
#include <optional>

namespace pc {

namespace {

struct StrokedFontFile {
    const char* name;
    int scale_num, scale_den;
};

// Scales chosen so that the toolkit's layouts fit: triplex at size 3 is 0.6
// pixel per unit (capitals 13 pixels high), the small font at size 7 is 0.5
// pixel per unit (its widest letter 15 pixels wide).
constexpr StrokedFontFile kStrokedFonts[] = {
    {nullptr, 0, 1},          // 0: the bitmap font
    {"rowmant.jhf", 1, 5},    // 1: triplex roman
    {"rowmans.jhf", 1, 14},   // 2: small (simplex roman)
    {"futural.jhf", 1, 5},    // 3: sans serif (simplex)
    {"gothiceng.jhf", 1, 5},  // 4: gothic
};

constexpr const char* kFont8x8 = "/usr/share/consolefonts/cp865-8x8.psf.gz";
constexpr const char* kFont8x16 = "/usr/share/consolefonts/default8x16.psf.gz";

// The capitals' top and the descenders' foot, from the letters themselves.
void measure(StrokedFont& f) {
    int top = 0, bottom = 0;
    bool any = false;
    for (unsigned char c = 'A'; c <= 'z'; ++c) {
        if (!std::isalpha(c)) continue;
        const HersheyGlyph* g = f.font.glyph(c);
        if (!g) continue;
        for (const auto& stroke : g->strokes)
            for (const StrokePoint& p : stroke) {
                if (c <= 'Z') top = any ? std::min(top, p.y) : p.y;
                bottom = any ? std::max(bottom, p.y) : p.y;
                any = true;
            }
    }
    if (any && top < bottom) {
        f.top = top;
        f.bottom = bottom;
    }
}

// A font read the first time it is asked for, and kept (or kept missing):
// later calls find it without a lookup of any kind.
template <class Font, class Load>
const Font* read_once(std::optional<Font>& font, bool& read, Load load) {
    if (!read) {
        font = load();
        read = true;
    }
    return font ? &*font : nullptr;
}

}  // namespace

std::string hershey_directory() {
    // Read from the environment once, so that a font asked for at every
    // text drawn is found by its number alone.
    static const std::string directory = [] {
        const char* dir = std::getenv("FIFTEEN_HERSHEY_DIR");
        return std::string(dir && *dir ? dir : "/usr/share/hershey-fonts");
    }();
    return directory;
}

const StrokedFont* stroked_font(int font) {
    constexpr std::size_t kCount = std::size(kStrokedFonts);
    if (font < 1 || font >= static_cast<int>(kCount)) return nullptr;
    static std::optional<StrokedFont> fonts[kCount];
    static bool read[kCount];
    const StrokedFontFile& file = kStrokedFonts[font];
    return read_once(fonts[font], read[font], [&]() -> std::optional<StrokedFont> {
        auto hershey = load_jhf(hershey_directory() + "/" + file.name);
        if (!hershey) return std::nullopt;
        StrokedFont f;
        f.font = std::move(*hershey);
        f.scale_num = file.scale_num;
        f.scale_den = file.scale_den;
        measure(f);
        return f;
    });
}

const BitmapFont* bitmap_font_8x8() {
    static std::optional<BitmapFont> font;
    static bool read = false;
    return read_once(font, read, [] {
        auto f = load_psf(kFont8x8);
        return f && f->height == 8 ? f : std::nullopt;
    });
}

const BitmapFont* console_font_8x16() {
    static std::optional<BitmapFont> font;
    static bool read = false;
    return read_once(font, read, [] {
        auto f = load_psf(kFont8x16);
        return f && f->height == 16 ? f : std::nullopt;
    });
}

}  // namespace pc
