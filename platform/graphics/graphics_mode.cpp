// Opening and closing the graphics screen, its size, its colours, clearing
// and single pixels.
#include <algorithm>

#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"
#include "platform/video/screen_memory.h"

namespace pc {

using raster::state;

// Both this and closegraph replace the whole state by assignment, so settings, noted texts and a
// pending error all go back to their start values.
void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
    GraphicsState& g = state();
    // A second initgraph starts afresh but keeps the text screen saved by the first.
    const Screen text = g.active ? g.text_screen : screen();
    // The text screen has to be copied before this assignment, which wipes g.text_screen along
    // with everything else.
    g = GraphicsState{};
    g.text_screen = text;
    g.pixels.assign(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, 0);
    g.changed = kWholeGraphicsScreen;
    // Widened together with `changed`, so the box and the rows agree that the whole screen is new.
    g.changed_rows.add(kWholeGraphicsScreen);
    g.active = true;
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
}

void closegraph() {
    GraphicsState& g = state();
    if (!g.active) return;
    // Only the cells and the cursor go back, and they must do so before the reset below empties
    // the saved copy.
    screen().cells = g.text_screen.cells;
    screen().cursor = g.text_screen.cursor;
    g = GraphicsState{};
}

bool graphics_open() { return state().active; }

// Reading clears the error, so a second call in a row returns grOk.
int graphresult() {
    const int r = state().result;
    state().result = grOk;
    return r;
}

int getmaxx() { return kGraphicsWidth - 1; }
int getmaxy() { return kGraphicsHeight - 1; }
int getmaxcolor() { return 15; }

void setcolor(int color) { state().color = raster::colour_index(color); }
int getcolor() { return state().color; }
void setbkcolor(int color) { state().bkcolor = raster::colour_index(color); }
int getbkcolor() { return state().bkcolor; }

void cleardevice() {
    if (!raster::drawable()) return;
    GraphicsState& g = state();
    std::fill(g.pixels.begin(), g.pixels.end(), static_cast<std::uint8_t>(g.bkcolor));
    raster::mark(kWholeGraphicsScreen);
    g.texts.clear();
    g.x = g.y = 0;
}

void putpixel(int x, int y, int color) { raster::plot(x, y, raster::colour_index(color)); }

// The range is tested before indexing; the last pixel (639, 479) is at 479 * 640 + 639 = 307199.
int getpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight || !raster::drawable()) return 0;
    return state().pixels[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)];
}

}  // namespace pc
