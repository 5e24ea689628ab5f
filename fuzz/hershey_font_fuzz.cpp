// Fuzzes the reader of Hershey fonts (.jhf): any text, read as records.
// A font it accepts has at most one glyph per line, every glyph's extents
// and points within the coordinates the format's characters can carry
// (' ' to '~', less 'R'), every stroke at least one point, and glyph() finds
// exactly the characters from 32 up to its count.
#include <cstdint>

#include "fuzz/exact_copy.h"
#include "fuzz/fuzz_check.h"
#include "platform/graphics/hershey_font.h"

using fuzz::check;

namespace {
constexpr int kLowest = ' ' - 'R', kHighest = '~' - 'R';
bool in_range(int v) { return v >= kLowest && v <= kHighest; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ExactCopy text(data, size);
    const auto font = pc::parse_jhf(text.view());
    if (!font) return 0;
    check(!font->glyphs.empty());
    std::size_t lines = 1;
    for (char c : text.view()) lines += c == '\n';
    check(font->glyphs.size() <= lines);
    for (const pc::HersheyGlyph& g : font->glyphs) {
        check(in_range(g.left) && in_range(g.right));
        for (const auto& stroke : g.strokes) {
            check(!stroke.empty());
            for (const pc::StrokePoint& p : stroke) check(in_range(p.x) && in_range(p.y));
        }
    }
    for (int ch = 0; ch < 256; ++ch) {
        const pc::HersheyGlyph* g = font->glyph(static_cast<unsigned char>(ch));
        const bool held = ch >= 32 && static_cast<std::size_t>(ch - 32) < font->glyphs.size();
        check((g != nullptr) == held);
        if (g) check(g == &font->glyphs[static_cast<std::size_t>(ch - 32)]);
    }
    return 0;
}
