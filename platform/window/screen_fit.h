// Where the emulated screen goes in a window of any size: square pixels,
// scaled by a whole number where the window allows it (crisp
// nearest-neighbour pixels), centred, with black bars on the sides the
// screen does not fill; and the way back from a window pixel to a screen
// pixel for the mouse.
#pragma once

namespace pc::win {

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// The screen's place in the window: the largest whole scale that fits;
// where not even 1x fits, the largest size with the screen's shape.
// Empty for an empty window.
Rect fit_screen(Size screen, Size window);

// The scale a new window opens at on a desktop with this usable area: 2x
// where it fits (one step less than the largest that fits on very large
// desktops), 1x on small ones.
int default_scale(Size screen, Size desktop);

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The screen pixel under window pixel (x, y) of a window that shows the
// screen at place; a point in the black bars is taken to the nearest edge.
Point window_to_screen(Rect place, Size screen, Point window_point);

}  // namespace pc::win
