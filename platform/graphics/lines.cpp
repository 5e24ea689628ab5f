// Lines, the current position and rectangle outlines, in the current colour.
#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

namespace pc {

using raster::state;

namespace {
// The narrowing loses nothing, as setcolor stores its value through colour_index.
std::uint8_t pen() { return static_cast<std::uint8_t>(state().color); }
}  // namespace

void line(int x1, int y1, int x2, int y2) { raster::draw_line(x1, y1, x2, y2, pen()); }

void moveto(int x, int y) {
    state().x = x;
    state().y = y;
}

void lineto(int x, int y) {
    // The line must be drawn before moveto overwrites its starting point.
    raster::draw_line(state().x, state().y, x, y, pen());
    moveto(x, y);
}

int getx() { return state().x; }
int gety() { return state().y; }

// The four sides run round as a closed loop, each starting where the last ended, so the corners
// may be given in either order.
void rectangle(int left, int top, int right, int bottom) {
    const std::uint8_t c = pen();
    raster::draw_line(left, top, right, top, c);
    raster::draw_line(right, top, right, bottom, c);
    raster::draw_line(right, bottom, left, bottom, c);
    raster::draw_line(left, bottom, left, top, c);
}

}  // namespace pc
