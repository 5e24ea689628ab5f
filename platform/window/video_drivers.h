// Which of SDL's video drivers may open the window. SDL, left to itself,
// falls back on a driver that shows nothing (offscreen) when the display the
// environment names does not answer, and the program would then run where
// nobody sees it. So the drivers tried are those of the displays named
// (x11 for DISPLAY, wayland for WAYLAND_DISPLAY), unless SDL_VIDEODRIVER
// chooses for itself (the tests' dummy driver, a user's choice).
#pragma once
#include <string>

namespace pc::win {

struct VideoDrivers {
    // SDL's video driver hint, drivers separated by commas; "" when
    // SDL_VIDEODRIVER chooses.
    std::string hint;
    // The displays named, for the user: "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0".
    std::string displays;
};

// From the environment's values (null or empty when not set).
VideoDrivers choose_video_drivers(const char* display, const char* wayland_display, const char* sdl_video_driver);

// The reason after "cannot open a window: " when SDL could not start the
// video drivers, never empty: the displays that did not answer, with SDL's
// own error when it gave one.
std::string video_failure(const VideoDrivers& drivers, const char* sdl_video_driver, const std::string& sdl_error);

}  // namespace pc::win
