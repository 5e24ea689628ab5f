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
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/graphics/drawn_text.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/text_stamps.h"
#include "platform/graphics/whole_text_stamp.h"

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

// In the current style, drawn with f (current_stroked()).
long long width_of(const StrokedFont* f, const char* text) {
    const TextSettings& t = state().text;
    if (f) return to_pixels(stroked_units(*f, text), *f, t.charsize);
    return 8LL * t.charsize * static_cast<long long>(std::strlen(text));
}

long long height_of(const StrokedFont* f) {
    const TextSettings& t = state().text;
    if (f) return to_pixels(f->bottom - f->top, *f, t.charsize);
    return 8LL * t.charsize;
}

long long width_of(const char* text) { return width_of(current_stroked(), text); }
long long height_of() { return height_of(current_stroked()); }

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
    const PixelBox changed = state_now.changed, unchecked = state_now.texts_unchecked;
    const ChangedRows changed_rows = state_now.changed_rows;
    std::swap(state_now.pixels, scratch);
    Reach unused;
    draw_strokes(g, -extent.x0, -extent.y0, vertical, 0, unused);
    std::swap(state_now.pixels, scratch);
    // The scratch screen is not the screen.
    state_now.changed = changed;
    state_now.changed_rows = changed_rows;
    state_now.texts_unchecked = unchecked;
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

// Calls glyph(index, g, origin) for each character of the text that the
// font has, with its place along the text in pixels, until it returns false.
template <class Glyph>
void stroked_glyphs(const StrokedFont& f, int size, const char* text, Glyph glyph) {
    const std::vector<ScaledGlyph>& glyphs = scaled_glyphs(f, size);
    long long units = 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (ch < 32 || static_cast<std::size_t>(ch - 32) >= glyphs.size()) continue;
        const ScaledGlyph& g = glyphs[ch - 32u];
        const long long origin = to_pixels(units, f, size);
        units += g.advance;
        if (!glyph(ch - 32u, g, origin)) return;
    }
}

void draw_stroked(const StrokedFont& f, int size, const Placement& at, const char* text, std::uint8_t colour,
                  Reach& reach) {
    const long long along_limit = at.vertical ? kGraphicsHeight : kGraphicsWidth;
    stroked_glyphs(f, size, text, [&](std::size_t index, const ScaledGlyph& g, long long origin) {
        // A glyph whose ink lies wholly off the screen along the text is
        // skipped; once past the far edge, so is the rest.
        const long long lo = at.vertical ? at.sy(origin + g.max_x, 0) : at.sx(origin + g.min_x, 0);
        const long long hi = at.vertical ? at.sy(origin + g.min_x, 0) : at.sx(origin + g.max_x, 0);
        if (at.vertical ? hi < 0 : lo >= along_limit) return false;
        if (at.vertical ? lo >= along_limit : hi < 0) return true;
        const long long ax = at.sx(origin, 0), ay = at.sy(origin, 0);
        if (use_stamps) {
            const GlyphStamp& stamp = glyph_stamp(f, size, at.vertical, index, g);
            if (stamp.fits) {
                paint_stamp(stamp, ax, ay, colour, reach);
                return true;
            }
        }
        draw_strokes(g, ax, ay, at.vertical, colour, reach);
        return true;
    });
}

// Calls block(bx, by) for the top-left corner of each font pixel of the
// bitmap font's text: one font pixel is a size x size block; in vertical
// text its corner nearest the text's start is at the bottom. Only the
// characters that reach the screen, where on_screen_only.
template <class Block>
void bitmap_blocks(const BitmapFont& f, int size, const Placement& at, const char* text, bool on_screen_only, Block block) {
    const long long cell = 8LL * size;
    long long start = 0;
    for (const char* p = text; *p; ++p, start += cell) {
        if (on_screen_only) {
            // Characters wholly off the screen along the text are skipped.
            const long long lo = at.vertical ? at.sy(start + cell, 0) : at.sx(start, 0);
            const long long hi = at.vertical ? at.sy(start, 0) : at.sx(start + cell, 0);
            const long long limit = at.vertical ? kGraphicsHeight : kGraphicsWidth;
            if (at.vertical ? hi < 0 : lo >= limit) break;
            if (at.vertical ? lo >= limit : hi < 0) continue;
        }
        const auto rows = f.glyph(static_cast<unsigned char>(*p));
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b) {
                if (!((rows[static_cast<std::size_t>(r)] >> (7 - b)) & 1)) continue;
                const long long u = start + static_cast<long long>(b) * size;
                const long long v = static_cast<long long>(r) * size;
                block(at.vertical ? at.sx(0, v) : at.sx(u, 0), at.vertical ? at.sy(u + size, 0) : at.sy(0, v));
            }
    }
}

void draw_bitmap(const BitmapFont& f, int size, const Placement& at, const char* text, std::uint8_t colour,
                 Reach& reach) {
    bitmap_blocks(f, size, at, text, true, [&](long long bx, long long by) {
        reach.add(bx, by);
        reach.add(bx + size - 1, by + size - 1);
        for (long long dy = 0; dy < size; ++dy)
            for (long long dx = 0; dx < size; ++dx) raster::plot(bx + dx, by + dy, colour);
    });
}


// The offsets of every pixel a stroked text paints, from its point: the
// stamps of its glyphs at their places. False when a glyph has no stamp
// (too large) or the text's box is too large for one.
bool make_stroked_stamp(const StrokedFont& f, int size, const Placement& at, const char* text, WholeTextStamp& out) {
    // Glyphs by index: a stamp made later may move those made before.
    struct Placed {
        std::size_t glyph;
        long long ax, ay;
    };
    std::vector<Placed> placed;
    Reach extent;
    bool all_fit = true;
    stroked_glyphs(f, size, text, [&](std::size_t index, const ScaledGlyph& g, long long origin) {
        const GlyphStamp& stamp = glyph_stamp(f, size, at.vertical, index, g);
        all_fit = stamp.fits;
        if (!all_fit || stamp.pixels.empty()) return all_fit;
        const long long ax = at.sx(origin, 0), ay = at.sy(origin, 0);
        extent.add(ax + stamp.x0, ay + stamp.y0);
        extent.add(ax + stamp.x1, ay + stamp.y1);
        placed.push_back({index, ax, ay});
        return true;
    });
    if (!all_fit) return false;
    const std::vector<ScaledGlyph>& glyphs = scaled_glyphs(f, size);
    if (!out.start(extent.x0, extent.y0, extent.x1, extent.y1)) return false;
    for (const Placed& p : placed)
        for (const auto& [dx, dy] : glyph_stamp(f, size, at.vertical, p.glyph, glyphs[p.glyph]).pixels)
            out.add(p.ax + dx, p.ay + dy);
    out.finish();
    return true;
}

// The same for the bitmap font: a size x size block for each pixel of a glyph.
bool make_bitmap_stamp(const BitmapFont& f, int size, const Placement& at, const char* text, WholeTextStamp& out) {
    const long long cell = 8LL * size;
    const long long count = static_cast<long long>(std::strlen(text));
    // The cells' box: every block lies in it.
    const long long along = cell * count, across = cell;
    const bool ok = at.vertical ? out.start(at.sx(0, 0), at.sy(along, 0), at.sx(0, across - 1), at.sy(0, 0) - 1)
                                : out.start(at.sx(0, 0), at.sy(0, 0), at.sx(along - 1, 0), at.sy(0, across - 1));
    if (!ok) return false;
    bitmap_blocks(f, size, at, text, false, [&](long long bx, long long by) {
        for (long long dy = 0; dy < size; ++dy)
            for (long long dx = 0; dx < size; ++dx) out.add(bx + dx, by + dy);
    });
    out.finish();
    return true;
}

// The stamp of a whole text in the current style, made the first time it is
// drawn and kept for the next few texts drawn; null where the text is drawn
// without one.
const WholeTextStamp* whole_text_stamp(const StrokedFont* stroked, const char* text, long long width) {
    struct Kept {
        const void* font = nullptr;
        int size = 0;
        bool vertical = false;
        std::string text;
        bool usable = false;
        WholeTextStamp stamp;
        std::uint64_t used = 0;
    };
    static std::array<Kept, 8> kept;
    static std::uint64_t uses = 0;
    const TextSettings& t = state().text;
    const BitmapFont* bitmap = stroked ? nullptr : bitmap_font_8x8();
    if (!stroked && !bitmap) return nullptr;
    const void* font = stroked ? static_cast<const void*>(stroked) : static_cast<const void*>(bitmap);
    const bool vertical = t.direction == VERT_DIR;
    Kept* oldest = &kept[0];
    for (Kept& k : kept) {
        if (k.font == font && k.size == t.charsize && k.vertical == vertical && k.text == text) {
            k.used = ++uses;
            return k.usable ? &k.stamp : nullptr;
        }
        if (k.used < oldest->used) oldest = &k;
    }
    Kept& k = *oldest;
    k.font = font;
    k.size = t.charsize;
    k.vertical = vertical;
    k.text = text;
    k.used = ++uses;
    const Placement origin{0, 0, width, vertical};
    k.usable = stroked ? make_stroked_stamp(*stroked, t.charsize, origin, text, k.stamp)
                       : make_bitmap_stamp(*bitmap, t.charsize, origin, text, k.stamp);
    return k.usable ? &k.stamp : nullptr;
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
// grid of at most about 64 x 16 points; -1 for none.
// `painted_in_row(y)` gives the TextMaskRow that says which pixels of row y
// the text painted.
// The grid the ground is sampled on: the box widened, on the screen.
struct GroundGrid {
    int widen, x0, x1, y0, y1, step_x, step_y;
    // Nothing of the widened box lies off the screen.
    bool whole(const PixelBox& box) const { return x0 == box.x0 - widen && x1 == box.x1 + widen && y0 == box.y0 && y1 == box.y1; }
};

GroundGrid ground_grid(const PixelBox& box) {
    GroundGrid g;
    g.widen = std::max(4, (box.y1 - box.y0 + 1) / 2);
    g.x0 = std::max(box.x0 - g.widen, 0);
    g.x1 = std::min(box.x1 + g.widen, kGraphicsWidth - 1);
    g.y0 = std::max(box.y0, 0);
    g.y1 = std::min(box.y1, kGraphicsHeight - 1);
    g.step_x = std::max(1, (g.x1 - g.x0 + 1) / 64);
    g.step_y = std::max(1, (g.y1 - g.y0 + 1) / 16);
    return g;
}

// Four counts a colour, taken in turn: on a ground of one colour each
// sample's count does not wait for the one before.
using GroundCounts = std::array<std::array<int, 16>, 4>;

// The commonest colour counted (ties to the lower number); -1 for none.
int commonest(const GroundCounts& count) {
    int best = -1, most = 0;
    for (int c = 0; c < 16; ++c) {
        const int n = count[0][static_cast<std::size_t>(c)] + count[1][static_cast<std::size_t>(c)] +
                      count[2][static_cast<std::size_t>(c)] + count[3][static_cast<std::size_t>(c)];
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

template <class PaintedInRow>
int colour_under(const PixelBox& box, const std::vector<std::uint8_t>& pixels, PaintedInRow painted_in_row) {
    GroundCounts count{};
    const GroundGrid grid = ground_grid(box);
    const int x0 = grid.x0, x1 = grid.x1, y0 = grid.y0, y1 = grid.y1, step_x = grid.step_x, step_y = grid.step_y;
    for (int y = y0; y <= y1; y += step_y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * kGraphicsWidth;
        const TextMaskRow mask = painted_in_row(y);
        // The samples left of the text's mask, on it, and right of it.
        const long long mask_start = mask.bytes ? mask.left : x1 + 1, mask_end = mask.bytes ? mask.left + mask.width : x1 + 1;
        int x = x0;
        unsigned k = 0;
        for (; x <= x1 && x < mask_start; x += step_x, ++k) ++count[k & 3][row[x] & 15];
        for (; x <= x1 && x < mask_end; x += step_x, ++k)
            count[k & 3][row[x] & 15] += mask.bytes[x - mask.left] == mask.clear;  // no branch to mispredict
        for (; x <= x1; x += step_x, ++k) ++count[k & 3][row[x] & 15];
    }
    return commonest(count);
}

// The same for a text drawn from a stamp at (x, y), its box's corner: where
// its widened box lies wholly on the screen, the grid's points it does not
// paint are the stamp's own, the same wherever it stands.
int colour_under(const PixelBox& box, const std::vector<std::uint8_t>& pixels, const WholeTextStamp& stamp, int x, int y) {
    const GroundGrid grid = ground_grid(box);
    if (!grid.whole(box) || box.x0 != x || box.y0 != y)
        return colour_under(box, pixels, [&](int row) { return stamp.mask_row(x, y, row); });
    GroundCounts count{};
    const std::uint8_t* at = pixels.data() + static_cast<std::ptrdiff_t>(box.y0) * kGraphicsWidth + box.x0;
    unsigned k = 0;
    for (std::int32_t offset : stamp.unpainted(-grid.widen, box.x1 - box.x0 + grid.widen, box.y1 - box.y0, grid.step_x, grid.step_y))
        ++count[k++ & 3][at[offset] & 15];
    return commonest(count);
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
    const StrokedFont* stroked = current_stroked();
    const Placement at{x, y, width_of(stroked, text), t.direction == VERT_DIR};
    GraphicsState& g = state();
    DrawnText drawn;
    drawn.text = text;
    drawn.colour = colour;
    drawn.vertical = at.vertical;
    const long long across = height_of(stroked);
    drawn.box = at.vertical ? PixelBox{clamp_int(x), clamp_int(y), clamp_int(x + across - 1), clamp_int(y + at.width - 1)}
                            : PixelBox{clamp_int(x), clamp_int(y), clamp_int(x + at.width - 1), clamp_int(y + across - 1)};
    if (const WholeTextStamp* stamp = use_stamps ? whole_text_stamp(stroked, text, at.width) : nullptr) {
        // The ground first (the pixels it samples are none the text paints):
        // a text drawn in its ground's colour (an eraser) is not kept, and
        // needs no ink of its own.
        drawn.around = colour_under(drawn.box, g.pixels, *stamp, x, y);
        const bool eraser = drawn.around == colour;
        stamp->paint(x, y, colour, g.pixels.data(), eraser ? nullptr : &drawn.ink, drawn.ink_box);
        raster::mark(drawn.ink_box);
        if (eraser && !drawn.ink_box.empty()) note_eraser(g, drawn);
        else note_text(g, std::move(drawn));
        return;
    }
    std::vector<std::uint8_t>& canvas = text_canvas();
    std::swap(g.pixels, canvas);
    Reach reach;
    if (stroked) {
        draw_stroked(*stroked, t.charsize, at, text, colour, reach);
    } else if (const BitmapFont* b = bitmap_font_8x8()) {
        draw_bitmap(*b, t.charsize, at, text, colour, reach);
    }
    std::swap(g.pixels, canvas);
    drawn.around = colour_under(drawn.box, g.pixels, [&](int row) {
        return TextMaskRow{canvas.data() + static_cast<std::size_t>(row) * kGraphicsWidth, 0, kGraphicsWidth, kUnpainted};
    });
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
