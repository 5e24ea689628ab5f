#include "platform/graphics/drawn_text.h"

#include <algorithm>
#include <array>

#include "platform/graphics/graphics_state.h"

namespace pc {

namespace {

long long overlap(const PixelBox& a, const PixelBox& b) {
    const PixelBox both{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return both.area();
}

// At least half of `under` lies inside `over`.
bool mostly_covers(const PixelBox& over, const PixelBox& under) {
    const long long a = under.area();
    return a > 0 && 2 * overlap(over, under) >= a;
}

// Only texts where something was drawn since the last look can have been
// drawn over (a text just noted holds its colour on every pixel it painted).
void drop_hidden(GraphicsState& g) {
    const PixelBox drawn = g.texts_unchecked;
    g.texts_unchecked = PixelBox{};
    if (drawn.empty()) return;
    std::erase_if(g.texts, [&](const DrawnText& t) {
        return !t.ink.empty() && !t.ink_box.within(drawn).empty() && !text_still_shown(t, g.pixels);
    });
}

}  // namespace

bool text_still_shown(const DrawnText& text, const std::vector<std::uint8_t>& pixels) {
    if (text.ink.empty()) return true;
    std::size_t held = 0;
    for (std::uint32_t p : text.ink)
        if (p < pixels.size() && pixels[p] == text.colour) ++held;
    return 2 * held >= text.ink.size();
}

void note_eraser(GraphicsState& g, const DrawnText& text) {
    // The same text drawn again a little aside (a thickening pass) replaces
    // it too, even where its thin letters' strokes do not overlap.
    const PixelBox& here = text.place();
    std::erase_if(g.texts, [&](const DrawnText& old) {
        return mostly_covers(here, old.place()) || (old.text == text.text && mostly_covers(text.box, old.box));
    });
    drop_hidden(g);
}

void note_text(GraphicsState& g, DrawnText text) {
    note_eraser(g, text);
    if (!text.ink.empty() && text.around == text.colour) return;
    g.texts.push_back(std::move(text));
}

void note_covered(GraphicsState& g, const PixelBox& area) {
    std::erase_if(g.texts, [&](const DrawnText& old) { return mostly_covers(area, old.place()); });
    drop_hidden(g);
}

std::vector<const DrawnText*> texts_shown(const std::vector<DrawnText>& texts, const std::vector<std::uint8_t>& pixels) {
    std::vector<const DrawnText*> out;
    for (const DrawnText& t : texts)
        if (text_still_shown(t, pixels)) out.push_back(&t);
    return out;
}

std::vector<const DrawnText*> texts_shown(const GraphicsState& g) { return texts_shown(g.texts, g.pixels); }

}  // namespace pc
