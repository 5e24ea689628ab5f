// Text on the graphics screen: the text style, drawing and measuring.
// Horizontal text runs right from its top-left corner; vertical text runs
// up, its box (textheight wide, textwidth high) again with its top-left
// corner at the given point. Text is drawn in the current colour over what
// is there; pixels between the strokes are left alone.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/text_stamps.h"

namespace pc {

using raster::state;

namespace {

// floor(a / b) for b > 0.
long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && (a < 0)); }

// Hershey units to pixels at this size, rounded half up.
long long to_pixels(long long units, const StrokedFont& f, int size) {
    const long long num = static_cast<long long>(size) * f.scale_num * 2;
    return floor_div(units * num + f.scale_den, 2LL * f.scale_den);
}

// The font the current style draws with: a stroked one, or null for the bitmap font.
const StrokedFont* current_stroked() {
    const int font = state().text.font;
    return font == DEFAULT_FONT ? nullptr : stroked_font(font);
}

long long stroked_units(const StrokedFont& f, const char* text) {
    long long units = 0;
    for (const char* p = text; *p; ++p)
        if (const HersheyGlyph* g = f.font.glyph(static_cast<unsigned char>(*p))) units += g->right - g->left;
    return units;
}

long long width_of(const char* text) {
    const TextSettings& t = state().text;
    if (const StrokedFont* f = current_stroked()) return to_pixels(stroked_units(*f, text), *f, t.charsize);
    return 8LL * t.charsize * static_cast<long long>(std::strlen(text));
}

long long height_of() {
    const TextSettings& t = state().text;
    if (const StrokedFont* f = current_stroked()) return to_pixels(f->bottom - f->top, *f, t.charsize);
    return 8LL * t.charsize;
}

// Maps a point of the text's own frame (u along the text, v down across it,
// both in pixels from the top-left corner) onto the screen.
struct Placement {
    long long x, y, width;
    bool vertical;
    long long sx(long long u, long long v) const { return vertical ? x + v : x + u; }
    long long sy(long long u, long long v) const { return vertical ? y + width - u : y + v; }
};

// Grows to hold every point drawn, so that the pixels a text painted can be
// found without looking at the whole screen.
struct Reach {
    long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
    void add(long long x, long long y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// A glyph's strokes in pixels at one size, from its own origin (the left
// extent on the capitals' top line), worked out once per font and size.
struct ScaledGlyph {
    int advance = 0;  // Hershey units
    long long min_x = 0, max_x = 0;
    std::vector<std::vector<std::pair<long long, long long>>> strokes;
};

const std::vector<ScaledGlyph>& scaled_glyphs(const StrokedFont& f, int size) {
    static std::map<std::pair<const StrokedFont*, int>, std::vector<ScaledGlyph>> cache;
    auto [it, fresh] = cache.try_emplace({&f, size});
    if (!fresh) return it->second;
    for (const HersheyGlyph& g : f.font.glyphs) {
        ScaledGlyph sg;
        sg.advance = g.right - g.left;
        for (const auto& stroke : g.strokes) {
            auto& out = sg.strokes.emplace_back();
            for (const StrokePoint& p : stroke) {
                const long long u = to_pixels(p.x - g.left, f, size), v = to_pixels(p.y - f.top, f, size);
                sg.min_x = std::min(sg.min_x, u);
                sg.max_x = std::max(sg.max_x, u);
                out.emplace_back(u, v);
            }
        }
        it->second.push_back(std::move(sg));
    }
    return it->second;
}

// Where a point (u along the glyph from its origin, v down across the text)
// of a glyph whose origin stands at the anchor lands, as an offset from the
// anchor: the anchor is the glyph's origin on the text's top line
// (horizontal) or on its left edge (vertical, running up).
std::pair<long long, long long> glyph_offset(long long u, long long v, bool vertical) {
    return vertical ? std::pair<long long, long long>{v, -u} : std::pair<long long, long long>{u, v};
}

// The pixels one glyph's strokes paint at one font, size and direction, as
// offsets from its anchor. A line's pixels move with its ends, so these
// stand for the strokes wherever the glyph is drawn, and painting them costs
// a store a pixel instead of a line walk per stroke.
struct GlyphStamp {
    bool made = false;
    bool fits = false;  // false: too large to make on the screen, drawn stroke by stroke
    std::vector<std::pair<std::int16_t, std::int16_t>> pixels;
    long long x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // around the offsets
};

bool use_stamps = true;

// The strokes of a glyph drawn with their first point at the anchor offsets
// (ax, ay) on the current pixels, and their ends noted in reach.
void draw_strokes(const ScaledGlyph& g, long long ax, long long ay, bool vertical, std::uint8_t colour, Reach& reach) {
    for (const auto& stroke : g.strokes) {
        auto [u0, v0] = glyph_offset(stroke.front().first, stroke.front().second, vertical);
        long long x0 = ax + u0, y0 = ay + v0;
        reach.add(x0, y0);
        if (stroke.size() == 1) raster::plot(x0, y0, colour);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            auto [u1, v1] = glyph_offset(stroke[i].first, stroke[i].second, vertical);
            const long long x1 = ax + u1, y1 = ay + v1;
            reach.add(x1, y1);
            raster::draw_line(x0, y0, x1, y1, colour);
            x0 = x1;
            y0 = y1;
        }
    }
}

// The stamp of a glyph, made the first time it is asked for: its strokes
// drawn on a blank screen of their own where they fit whole, and the pixels
// they painted read back.
const GlyphStamp& glyph_stamp(const StrokedFont& f, int size, bool vertical, std::size_t index, const ScaledGlyph& g) {
    static std::map<std::tuple<const StrokedFont*, int, bool>, std::vector<GlyphStamp>> stamps;
    std::vector<GlyphStamp>& all = stamps[{&f, size, vertical}];
    if (all.size() <= index) all.resize(index + 1);
    GlyphStamp& stamp = all[index];
    if (stamp.made) return stamp;
    stamp.made = true;
    Reach extent;
    for (const auto& stroke : g.strokes)
        for (const auto& [u, v] : stroke) {
            const auto [dx, dy] = glyph_offset(u, v, vertical);
            extent.add(dx, dy);
        }
    if (extent.x0 > extent.x1) {
        stamp.fits = true;  // no strokes: nothing to paint
        return stamp;
    }
    if (extent.x1 - extent.x0 >= kGraphicsWidth || extent.y1 - extent.y0 >= kGraphicsHeight) return stamp;
    constexpr std::uint8_t kBlank = 0xFF;
    static std::vector<std::uint8_t> scratch(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, kBlank);
    GraphicsState& state_now = state();
    const PixelBox changed = state_now.changed;
    std::swap(state_now.pixels, scratch);
    Reach unused;
    draw_strokes(g, -extent.x0, -extent.y0, vertical, 0, unused);
    std::swap(state_now.pixels, scratch);
    state_now.changed = changed;  // the scratch screen is not the screen
    const int width = static_cast<int>(extent.x1 - extent.x0 + 1), height = static_cast<int>(extent.y1 - extent.y0 + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t& px = scratch[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)];
            if (px == kBlank) continue;
            px = kBlank;
            const long long dx = x + extent.x0, dy = y + extent.y0;
            stamp.pixels.emplace_back(static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy));
            stamp.x0 = stamp.pixels.size() == 1 ? dx : std::min(stamp.x0, dx);
            stamp.y0 = stamp.pixels.size() == 1 ? dy : std::min(stamp.y0, dy);
            stamp.x1 = stamp.pixels.size() == 1 ? dx : std::max(stamp.x1, dx);
            stamp.y1 = stamp.pixels.size() == 1 ? dy : std::max(stamp.y1, dy);
        }
    stamp.fits = true;
    return stamp;
}

// The stamp's pixels at the anchor (ax, ay), those on the screen.
void paint_stamp(const GlyphStamp& stamp, long long ax, long long ay, std::uint8_t colour, Reach& reach) {
    if (stamp.pixels.empty()) return;
    reach.add(ax + stamp.x0, ay + stamp.y0);
    reach.add(ax + stamp.x1, ay + stamp.y1);
    std::uint8_t* px = state().pixels.data();
    // Wholly on the screen: no pixel needs its own check.
    if (ax + stamp.x0 >= 0 && ay + stamp.y0 >= 0 && ax + stamp.x1 < kGraphicsWidth && ay + stamp.y1 < kGraphicsHeight) {
        const long long base = ay * kGraphicsWidth + ax;
        for (const auto& [dx, dy] : stamp.pixels) px[base + dy * kGraphicsWidth + dx] = colour;
        return;
    }
    for (const auto& [dx, dy] : stamp.pixels) {
        const long long x = ax + dx, y = ay + dy;
        if (x >= 0 && y >= 0 && x < kGraphicsWidth && y < kGraphicsHeight) px[y * kGraphicsWidth + x] = colour;
    }
}

void draw_stroked(const StrokedFont& f, int size, const Placement& at, const char* text, std::uint8_t colour,
                  Reach& reach) {
    const std::vector<ScaledGlyph>& glyphs = scaled_glyphs(f, size);
    const long long along_limit = at.vertical ? kGraphicsHeight : kGraphicsWidth;
    long long units = 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (ch < 32 || static_cast<std::size_t>(ch - 32) >= glyphs.size()) continue;
        const ScaledGlyph& g = glyphs[ch - 32u];
        const long long origin = to_pixels(units, f, size);
        units += g.advance;
        // A glyph whose ink lies wholly off the screen along the text is
        // skipped; once past the far edge, so is the rest.
        const long long lo = at.vertical ? at.sy(origin + g.max_x, 0) : at.sx(origin + g.min_x, 0);
        const long long hi = at.vertical ? at.sy(origin + g.min_x, 0) : at.sx(origin + g.max_x, 0);
        if (at.vertical ? hi < 0 : lo >= along_limit) break;
        if (at.vertical ? lo >= along_limit : hi < 0) continue;
        const long long ax = at.sx(origin, 0), ay = at.sy(origin, 0);
        if (use_stamps) {
            const GlyphStamp& stamp = glyph_stamp(f, size, at.vertical, ch - 32u, g);
            if (stamp.fits) {
                paint_stamp(stamp, ax, ay, colour, reach);
                continue;
            }
        }
        draw_strokes(g, ax, ay, at.vertical, colour, reach);
    }
}

void draw_bitmap(const BitmapFont& f, int size, const Placement& at, const char* text, std::uint8_t colour,
                 Reach& reach) {
    const long long cell = 8LL * size;
    long long start = 0;
    for (const char* p = text; *p; ++p, start += cell) {
        // Characters wholly off the screen along the text are skipped.
        const long long lo = at.vertical ? at.sy(start + cell, 0) : at.sx(start, 0);
        const long long hi = at.vertical ? at.sy(start, 0) : at.sx(start + cell, 0);
        const long long limit = at.vertical ? kGraphicsHeight : kGraphicsWidth;
        if (at.vertical ? hi < 0 : lo >= limit) break;
        if (at.vertical ? lo >= limit : hi < 0) continue;
        const auto rows = f.glyph(static_cast<unsigned char>(*p));
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b) {
                if (!((rows[static_cast<std::size_t>(r)] >> (7 - b)) & 1)) continue;
                // One font pixel is a size x size block; in vertical text its
                // corner nearest the text's start is at the bottom.
                const long long u = start + static_cast<long long>(b) * size;
                const long long v = static_cast<long long>(r) * size;
                const long long bx = at.vertical ? at.sx(0, v) : at.sx(u, 0);
                const long long by = at.vertical ? at.sy(u + size, 0) : at.sy(0, v);
                reach.add(bx, by);
                reach.add(bx + size - 1, by + size - 1);
                for (long long dy = 0; dy < size; ++dy)
                    for (long long dx = 0; dx < size; ++dx) raster::plot(bx + dx, by + dy, colour);
            }
    }
}

// The screen's pixels while a text is drawn: every pixel holds kUnpainted
// but those the text paints, which are then copied to the screen and noted
// as the text's own.
constexpr std::uint8_t kUnpainted = 0xFF;
std::vector<std::uint8_t>& text_canvas() {
    static std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, kUnpainted);
    return canvas;
}

// What a text stands on: the commonest colour about its box (widened by half
// its height each side, so that a narrow letter redrawn over its own copy
// still sees the ground), among pixels it did not paint itself, sampled on a
// grid of at most about 64 x 16 points; -1 for none. `canvas` still holds the
// text's own pixels.
int colour_under(const PixelBox& box, const std::vector<std::uint8_t>& canvas, const std::vector<std::uint8_t>& pixels) {
    std::array<int, 16> count{};
    const int widen = std::max(4, (box.y1 - box.y0 + 1) / 2);
    const int x0 = std::max(box.x0 - widen, 0), x1 = std::min(box.x1 + widen, kGraphicsWidth - 1);
    const int y0 = std::max(box.y0, 0), y1 = std::min(box.y1, kGraphicsHeight - 1);
    const int step_x = std::max(1, (x1 - x0 + 1) / 64), step_y = std::max(1, (y1 - y0 + 1) / 16);
    for (int y = y0; y <= y1; y += step_y)
        for (int x = x0; x <= x1; x += step_x) {
            const std::size_t i = static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x);
            if (canvas[i] == kUnpainted) ++count[pixels[i] & 15];
        }
    int best = -1, most = 0;
    for (int c = 0; c < 16; ++c)
        if (count[static_cast<std::size_t>(c)] > most) {
            most = count[static_cast<std::size_t>(c)];
            best = c;
        }
    return best;
}

int clamp_to(long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); }
int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); }

}  // namespace

void stroked_text_from_stamps(bool on) { use_stamps = on; }

void settextstyle(int font, int direction, int charsize) {
    GraphicsState& g = state();
    if (font < 0 || font >= kFontCount) {
        g.result = grInvalidFontNum;
        return;
    }
    if (direction != HORIZ_DIR && direction != VERT_DIR) {
        g.result = grError;
        return;
    }
    // A stroked font whose file cannot be read falls back to the bitmap font,
    // so the text still shows.
    if (font != DEFAULT_FONT && !stroked_font(font)) {
        g.result = grFontNotFound;
        font = DEFAULT_FONT;
    }
    g.text = {font, direction, std::clamp(charsize, 1, 10)};
}

TextSettings gettextsettings() { return state().text; }

void outtextxy(int x, int y, const char* text) {
    if (!text || !*text || !raster::drawable()) return;
    const TextSettings& t = state().text;
    const std::uint8_t colour = static_cast<std::uint8_t>(state().color);
    const Placement at{x, y, width_of(text), t.direction == VERT_DIR};
    GraphicsState& g = state();
    std::vector<std::uint8_t>& canvas = text_canvas();
    std::swap(g.pixels, canvas);
    Reach reach;
    if (const StrokedFont* f = current_stroked()) {
        draw_stroked(*f, t.charsize, at, text, colour, reach);
    } else if (const BitmapFont* b = bitmap_font_8x8()) {
        draw_bitmap(*b, t.charsize, at, text, colour, reach);
    }
    std::swap(g.pixels, canvas);
    DrawnText drawn;
    drawn.text = text;
    drawn.colour = colour;
    drawn.vertical = at.vertical;
    const long long across = height_of();
    drawn.box = at.vertical ? PixelBox{clamp_int(x), clamp_int(y), clamp_int(x + across - 1), clamp_int(y + at.width - 1)}
                            : PixelBox{clamp_int(x), clamp_int(y), clamp_int(x + at.width - 1), clamp_int(y + across - 1)};
    drawn.around = colour_under(drawn.box, canvas, g.pixels);
    if (reach.x0 <= reach.x1 && reach.x1 >= 0 && reach.y1 >= 0 && reach.x0 < kGraphicsWidth && reach.y0 < kGraphicsHeight) {
        const int x0 = clamp_to(reach.x0, kGraphicsWidth - 1), x1 = clamp_to(reach.x1, kGraphicsWidth - 1);
        const int y0 = clamp_to(reach.y0, kGraphicsHeight - 1), y1 = clamp_to(reach.y1, kGraphicsHeight - 1);
        constexpr std::uint64_t kUnpaintedWord = 0x0101010101010101ULL * kUnpainted;
        int ix0 = x1 + 1, iy0 = y1 + 1, ix1 = -1, iy1 = -1;  // the ink's box, kept in registers
        // Gathered where the memory is already there, then kept in one allocation.
        static std::vector<std::uint32_t> ink;
        ink.clear();
        for (int py = y0; py <= y1; ++py) {
            const std::size_t row = static_cast<std::size_t>(py) * kGraphicsWidth;
            int px = x0;
            // Eight pixels at a time: a painted pixel (0-15) has a byte with
            // clear bits, an untouched one (0xFF) none.
            for (; px + 8 <= x1 + 1; px += 8) {
                const std::size_t at = row + static_cast<std::size_t>(px);
                std::uint64_t word;
                std::memcpy(&word, &canvas[at], sizeof word);
                std::uint64_t painted = ~word;
                if (painted == 0) continue;
                // A byte mask of the painted pixels: copy them over the screen's.
                const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
                const std::uint64_t mask = ((((painted & low7) + low7) | painted) & ~low7) >> 7 & 0x0101010101010101ULL;
                const std::uint64_t bytes = mask * 0xFF;
                std::uint64_t screen_word;
                std::memcpy(&screen_word, &g.pixels[at], sizeof screen_word);
                screen_word = (screen_word & ~bytes) | (word & bytes);
                std::memcpy(&g.pixels[at], &screen_word, sizeof screen_word);
                std::memcpy(&canvas[at], &kUnpaintedWord, sizeof word);
                const int first = std::countr_zero(bytes) / 8, last = 7 - std::countl_zero(bytes) / 8;
                for (std::uint64_t left = mask; left != 0; left &= left - 1)
                    ink.push_back(static_cast<std::uint32_t>(at) + static_cast<std::uint32_t>(std::countr_zero(left) / 8));
                ix0 = std::min(ix0, px + first);
                ix1 = std::max(ix1, px + last);
                iy0 = std::min(iy0, py);
                iy1 = py;
            }
            for (; px <= x1; ++px) {
                const std::size_t i = row + static_cast<std::size_t>(px);
                if (canvas[i] == kUnpainted) continue;
                g.pixels[i] = canvas[i];
                canvas[i] = kUnpainted;
                ink.push_back(static_cast<std::uint32_t>(i));
                ix0 = std::min(ix0, px);
                ix1 = std::max(ix1, px);
                iy0 = std::min(iy0, py);
                iy1 = py;
            }
        }
        drawn.ink.assign(ink.begin(), ink.end());
        if (ix1 >= 0) drawn.ink_box = PixelBox{ix0, iy0, ix1, iy1};
        // The screen changed where the text painted (stamps paint no marks of their own).
        raster::mark(drawn.ink_box);
    }
    note_text(g, std::move(drawn));
}

void outtext(const char* text) {
    if (!text) return;
    GraphicsState& g = state();
    outtextxy(g.x, g.y, text);
    if (g.text.direction == HORIZ_DIR) {
        const long long x = g.x + width_of(text);
        g.x = static_cast<int>(std::clamp<long long>(x, INT32_MIN, INT32_MAX));
    }
}

int textwidth(const char* text) {
    if (!text) return 0;
    return static_cast<int>(std::min<long long>(width_of(text), INT32_MAX));
}

int textheight(const char* /*text*/) { return static_cast<int>(height_of()); }

}  // namespace pc
