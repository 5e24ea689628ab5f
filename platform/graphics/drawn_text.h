// The texts standing on the graphics screen: each outtextxy/outtext and each
// console character drawn there, with where it stands, its colour and the
// pixels it painted. A view that cannot show the pixels (symbol art in a
// terminal) shows these as characters instead. A text leaves the list when
// it is drawn over: cleared, covered by a bar or a console cell, redrawn or
// replaced by another text at its place, or when most of its pixels no longer
// hold its colour (whatever painted them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_size.h"

namespace pc {

// A rectangle of pixels, edges included; empty when x0 > x1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x0 > x1 || y0 > y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1); }
    // Grows to hold pixel (x, y).
    void add(int x, int y) {
        if (empty()) {
            *this = {x, y, x, y};
            return;
        }
        x0 = x < x0 ? x : x0;
        y0 = y < y0 ? y : y0;
        x1 = x > x1 ? x : x1;
        y1 = y > y1 ? y : y1;
    }
    // Grows to hold `other` too.
    void add(const PixelBox& other) {
        if (other.empty()) return;
        add(other.x0, other.y0);
        add(other.x1, other.y1);
    }
    // The part of this box that lies inside `limit` (empty when none does).
    PixelBox within(const PixelBox& limit) const {
        const PixelBox both{x0 > limit.x0 ? x0 : limit.x0, y0 > limit.y0 ? y0 : limit.y0, x1 < limit.x1 ? x1 : limit.x1,
                            y1 < limit.y1 ? y1 : limit.y1};
        return both.empty() ? PixelBox{} : both;
    }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The whole graphics screen as a box.
constexpr PixelBox kWholeGraphicsScreen{0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1};

// Where the graphics screen changed, row by row: the columns x0..x1 of each
// row (x0 > x1: none), and the box around them all. Two texts far apart
// change their own rows, not the rows between them that a box holds.
struct ChangedRows {
    struct Span {
        std::int16_t x0 = kGraphicsWidth, x1 = -1;
    };
    PixelBox box;                // around every span
    std::vector<Span> rows = std::vector<Span>(kGraphicsHeight);
    // Grows to hold the part of `area` on the screen.
    void add(const PixelBox& where) {
        const PixelBox area = where.within(PixelBox{0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1});
        if (area.empty()) return;
        box.add(area);
        for (int y = area.y0; y <= area.y1; ++y) {
            Span& s = rows[static_cast<std::size_t>(y)];
            if (area.x0 < s.x0) s.x0 = static_cast<std::int16_t>(area.x0);
            if (area.x1 > s.x1) s.x1 = static_cast<std::int16_t>(area.x1);
        }
    }
    // Nothing changed.
    void clear() {
        for (int y = box.y0; y <= box.y1; ++y) rows[static_cast<std::size_t>(y)] = Span{};
        box = PixelBox{};
    }
};

struct DrawnText {
    std::string text;                // the characters, code page 437
    PixelBox box;                    // where the text's cells stand (its advance widths, its height)
    std::uint8_t colour = 15;
    bool vertical = false;           // bottom to top
    std::vector<std::uint32_t> ink;  // the pixels it painted (y * 640 + x)
    PixelBox ink_box;                // around them; empty for blanks
    int around = -1;                 // the colour it was drawn on (commonest about its pixels); -1 unknown
    // Where the text is (its ink, or its cells for blanks).
    const PixelBox& place() const { return ink_box.empty() ? box : ink_box; }
};

struct GraphicsState;

// Notes a text just drawn. Texts it covers for the most part go; it is kept
// unless it cannot be seen (drawn in the colour it stands on: an eraser).
void note_text(GraphicsState& g, DrawnText text);

// Notes a text just drawn that paints pixels but only in the colour it
// stands on (its `around`: an eraser): the texts it covers go, as
// note_text takes them, and it is not kept. Its ink need not be gathered.
void note_eraser(GraphicsState& g, const DrawnText& text);

// Something opaque was drawn over `area` (a bar, a console cell's
// background): texts there go.
void note_covered(GraphicsState& g, const PixelBox& area);

// Whether most of the text's pixels still hold its colour (blanks always do).
bool text_still_shown(const DrawnText& text, const std::vector<std::uint8_t>& pixels);

// Those of texts that can be seen on these pixels, oldest first.
std::vector<const DrawnText*> texts_shown(const std::vector<DrawnText>& texts, const std::vector<std::uint8_t>& pixels);

// The texts that can be seen now on the graphics screen, oldest first.
std::vector<const DrawnText*> texts_shown(const GraphicsState& g);

}  // namespace pc
